#include "editor/Probleme.h"

#include <algorithm>
#include <map>
#include <set>

#include "editor/Ansicht.h"

namespace editor {

std::vector<Problem> Fehler(const Pruefbericht& Bericht, const Leveldokument& D) {
  std::vector<Problem> Liste;
  for (const Pruefbefund& B : Bericht.Fehler) {
    const int Index = B.Zeile - 2;
    const std::uint64_t Id =
        Index >= 0 && static_cast<std::size_t>(Index) < D.Anzahl() ? D[static_cast<std::size_t>(Index)].Id : 0;
    Liste.push_back({Problem::Art::Fehler, B.Zeile, Id, B.Text});
  }
  return Liste;
}

namespace {

// How far to the side an object may lie from every other before it is outside
// the level: farther than any jump takes the figure.
constexpr std::int64_t kAbseits = 1000;

// The horizontal gap between two boxes, 0 when they share an x.
std::int64_t Abstand(const Kasten& A, const Kasten& B) {
  return std::max<std::int64_t>(
      {0, std::int64_t{B.X} - (std::int64_t{A.X} + A.Breite), std::int64_t{A.X} - (std::int64_t{B.X} + B.Breite)});
}

}  // namespace

std::vector<Problem> Warnungen(const Leveldokument& D) {
  std::set<int> Schluessel;            // the numbers of the level's keys
  std::set<int> Schloesser;            // the keys its doors need
  bool Ziel = false;
  for (std::size_t i = 0; i < D.Anzahl(); ++i) {
    const Objekt& O = D[i];
    const auto Nr = O.Zahl(8);
    switch (O.Typ()) {
      case 11: if (Nr) Schluessel.insert(*Nr); break;
      case 14: Schloesser.insert(5); break;
      case 17: if (Nr) Schloesser.insert(*Nr); break;
      case 15: Ziel = true; break;
      default: break;
    }
  }

  std::set<std::size_t> Erreicht;  // teleporters some teleporter leads to
  for (const auto& [Von, Nach] : Teleporterwege(D)) Erreicht.insert(Nach);

  std::vector<Problem> Liste;
  if (!Ziel) Liste.push_back({Problem::Art::Warnung, 0, 0, "the level has no goal (type 15)"});
  std::map<std::string, std::size_t> Gesehen;  // each object's values: its first line
  std::vector<std::optional<Kasten>> Kaesten;
  for (const Objekt& O : D.Objekte()) Kaesten.push_back(KastenVon(O));
  for (std::size_t i = 0; i < D.Anzahl(); ++i) {
    const Objekt& O = D[i];
    const auto Warne = [&](const std::string& Text) {
      Liste.push_back({Problem::Art::Warnung, Leveldokument::Zeile(i), O.Id, Text});
    };
    const int Typ = O.Typ();
    const int Nr = Typ == 14 ? 5 : O.Zahl(8).value_or(0);
    if ((Typ == 14 || Typ == 17) && !Schluessel.contains(Nr)) {
      Warne("no key opens this door: the level has no key " + std::to_string(Nr));
    }
    if (Typ == 11 && O.Zahl(8) && !Schloesser.contains(Nr)) {
      Warne("no door opens with this key " + std::to_string(Nr));
    }
    if (Typ == 13 && O.Zahl(8) && !Erreicht.contains(i)) {
      Warne("no teleporter leads to this one (pair number " + std::to_string(Nr) +
            "), and it leads nowhere itself");
    }
    if (Typ == 2) {
      const auto Innen = [&](int Wert, int Min, int Max) {
        return O.Zahl(Wert) && O.Zahl(Min) && O.Zahl(Max) && *O.Zahl(Min) <= *O.Zahl(Wert) &&
               *O.Zahl(Wert) <= *O.Zahl(Max);
      };
      if (!Innen(2, 12, 13) || !Innen(3, 14, 15)) {
        Warne("the platform starts at " + O.Text(2) + ", " + O.Text(3) +
              ", outside its path from " + O.Text(12) + " to " + O.Text(13) + " and " +
              O.Text(14) + " to " + O.Text(15));
      }
    }
    // Where the figure never comes: wholly below the world's floor, or far
    // from everything else in the level.
    if (const auto& K = Kaesten[i]) {
      std::optional<std::int64_t> Naechstes;
      for (std::size_t j = 0; j < Kaesten.size(); ++j) {
        if (j == i || !Kaesten[j]) continue;
        const std::int64_t A = Abstand(*K, *Kaesten[j]);
        if (!Naechstes || A < *Naechstes) Naechstes = A;
      }
      if (K->Y < 0) {
        Warne("the object lies wholly below the world's floor (its top at y " +
              std::to_string(K->Y) + ", the floor at y 0), where the figure never comes");
      } else if (Naechstes && *Naechstes > kAbseits) {
        Warne("the object lies " + std::to_string(*Naechstes) +
              " px to the side of every other object, outside the level");
      }
    }
    // The same object twice; obstacles differ only in their own place Nr.
    Objekt Ohne = O;
    if (Typ == 2 || Typ == 7) Ohne.Setze(11, "");
    const auto [Erstes, Neu] = Gesehen.emplace(Ohne.Normalform(), i);
    if (!Neu) {
      Warne("the same object as on line " + std::to_string(Leveldokument::Zeile(Erstes->second)) +
            ", on the same spot");
    }
  }
  return Liste;
}

std::string Problemzeile(const std::string& Datei, const Problem& P) {
  return Pruefzeile(Datei, {P.Zeile, (P.Schwere == Problem::Art::Warnung ? "warning: " : "") + P.Text});
}

}  // namespace editor
