/*
 * Works out whether two teleporters can be linked by giving the later one the earlier one's pair
 * number. Simple obstacles are ruled out first; then the change is tried on a copy and the links
 * before and after are compared. The document itself stays as it is, and the caller gets either
 * the change to make or the reason against it.
 */
#include "editor/Verbindung.h"

#include <algorithm>

namespace editor {

namespace {

bool IstTeleporter(const Objekt& O) { return O.Typ() == 12 || O.Typ() == 13; }

std::string Zeile(std::size_t Index) { return "line " + std::to_string(Leveldokument::Zeile(Index)); }

}  // namespace

std::variant<Teleporterlink, std::string> Verbindung(const Leveldokument& D, std::uint64_t A,
                                                     std::uint64_t B) {
  const auto IA = D.Index(A), IB = D.Index(B);
  if (!IA || !IB) return std::string("select two teleporters to link");
  if (*IA == *IB) return std::string("a teleporter cannot lead to itself");
  if (!IstTeleporter(D[*IA]) || !IstTeleporter(D[*IB])) {
    return std::string("only teleporters (types 12 and 13) can be linked");
  }
  // The order in the file decides, not the order of the arguments.
  const std::size_t Frueh = std::min(*IA, *IB), Spaet = std::max(*IA, *IB);
  if (D[Spaet].Typ() != 12) {
    return Zeile(Spaet) + " is a teleporter destination, which leads nowhere: a teleporter "
           "(type 12) leads to one on an earlier line, so the later of the two must be a type 12";
  }
  const auto Nr = D[Frueh].Zahl(8);
  if (!Nr) return Zeile(Frueh) + ": its pair number (field 8) is no whole number";
  const auto Vorher = Teleporterwege(D);
  const auto Fuehrt = std::find(Vorher.begin(), Vorher.end(), std::pair{Spaet, Frueh});
  if (Fuehrt != Vorher.end()) {
    return Zeile(Spaet) + " already leads to " + Zeile(Frueh);
  }
  // A teleporter leads to the nearest earlier one with its number: with number 4 at indexes 3 and
  // 7, one at 10 given 4 would lead to 7, not to 3.
  for (std::size_t i = Frueh + 1; i < Spaet; ++i) {
    if (IstTeleporter(D[i]) && D[i].Zahl(8) == Nr) {
      return "the teleporter on " + Zeile(i) + " has pair number " + std::to_string(*Nr) +
             " too and stands between them: " + Zeile(Spaet) + " would lead there";
    }
  }
  // Every other teleporter keeps where it leads.
  Leveldokument Danach = D;
  Objekt O = D[Spaet];
  O.Setze(8, std::to_string(*Nr));
  Danach.Ersetzen(Spaet, std::move(O));
  auto Nachher = Teleporterwege(Danach);
  // The later teleporter's own link is meant to change, so it is left out of both lists; what
  // remains must be equal.
  std::erase_if(Nachher, [&](const auto& W) { return W.first == Spaet; });
  auto Bisher = Vorher;
  std::erase_if(Bisher, [&](const auto& W) { return W.first == Spaet; });
  for (std::size_t k = 0; k < std::max(Bisher.size(), Nachher.size()); ++k) {
    const bool Gleich = k < Bisher.size() && k < Nachher.size() && Bisher[k] == Nachher[k];
    if (Gleich) continue;
    // Names the first link that differs. For example, a type 12 further down that led to the
    // earlier teleporter would now lead to the later one.
    const std::size_t Andere = k < Bisher.size() ? Bisher[k].first : Nachher[k].first;
    return "this would also change where the teleporter on " + Zeile(Andere) +
           " leads; give it a pair number of its own first";
  }
  return Teleporterlink{D[Spaet].Id, D[Frueh].Id, *Nr};
}

}  // namespace editor
