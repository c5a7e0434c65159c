/*
 * Carries out changes to a level document and keeps the history for undo and redo. An editing
 * command hands Befehl a function that makes its changes through a Bau, which applies them one by
 * one and records them. Befehl then brings the place numbers of obstacles and platforms up to
 * date, compares the faults with those from before, and either takes the record back or gives it
 * to Ablegen as a step. Undo and redo replay recorded changes through Anwenden, so the document
 * must not be altered past it. Versionen_ holds one entry more than Schritte_, and Position_
 * indexes the current one.
 */
#include "editor/Bearbeitung.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "editor/Felder.h"
#include "platform/Error.h"
#include "platform/Text.h"

namespace editor {

namespace {

// Obstacles and platforms hold their own place in the game's object list (Nr);
// the game relies on it when the figure lands.
bool HatNr(const Objekt& O) { return O.Text(1) == "2" || O.Text(1) == "7"; }

// Adds in 64 bits, so 2147483647 + 1 gives no value instead of overflowing an int.
std::optional<int> Summe(int A, std::int64_t B) {
  const std::int64_t S = A + B;
  if (S < std::numeric_limits<int>::min() || S > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(S);
}

// Moves one object; a platform's path moves with it. The reason when it cannot.
std::optional<std::string> Verschiebe(Objekt& O, int DX, int DY) {
  // A field number and the distance its value shifts by.
  struct Achse {
    int Nr;
    int Um;
  };
  std::vector<Achse> Felder{{2, DX}, {3, DY}};
  // The bounds of a platform's path: 12 and 13 lie along X, 14 and 15 along Y.
  if (O.Text(1) == "2") Felder.insert(Felder.end(), {{12, DX}, {13, DX}, {14, DY}, {15, DY}});
  for (const Achse& A : Felder) {
    // Without a shift the field's text stays as written, and an unreadable coordinate does not
    // hinder a move along the other axis.
    if (A.Um == 0) continue;
    const auto Wert = O.Zahl(A.Nr);
    // A platform's bound that is no number stays as it is; so does its fault.
    if (!Wert && A.Nr > 3) continue;
    if (!Wert) return "field " + std::to_string(A.Nr) + ": '" + O.Text(A.Nr) + "' is not a valid whole number";
    const auto Neu = Summe(*Wert, A.Um);
    if (!Neu) return "field " + std::to_string(A.Nr) + " would leave the range of whole numbers";
    // Fields before a refused one are already changed by then, so callers pass a copy and drop it
    // when a reason comes back.
    O.Setze(A.Nr, std::to_string(*Neu));
  }
  return std::nullopt;
}

// The last teleporter's pair number before `Bis`, and the highest of all.
struct Paare {
  // Empty when no teleporter with a readable number stands before `Bis`.
  std::optional<int> Letzte;
  // Starts at 0, so the first destination in a level gets pair number 1.
  int Hoechste = 0;
};
// `Bis` limits only Letzte; Hoechste looks at the whole document, so that a number made from it
// clashes with no later teleporter either.
Paare Teleporterpaare(const Leveldokument& D, std::size_t Bis) {
  Paare P;
  for (std::size_t i = 0; i < D.Anzahl(); ++i) {
    const Objekt& O = D[i];
    const auto Nr = O.Zahl(8);
    if ((O.Typ() != 12 && O.Typ() != 13) || !Nr) continue;
    if (i < Bis) P.Letzte = *Nr;
    P.Hoechste = std::max(P.Hoechste, *Nr);
  }
  return P;
}

// The number for a new key (or a new door): the lowest number of a door (of a
// key) that has no partner yet, else the lowest number no key or door uses.
int Schluesselnummer(const Leveldokument& D, bool Schluessel) {
  std::set<int> Schluessel_, Tueren, Alle;
  for (const Objekt& O : D.Objekte()) {
    const int Typ = O.Typ();
    // A door of type 14 counts as number 5 whatever its field 8 holds.
    const std::optional<int> Nr = Typ == 14 ? std::optional<int>(5) : O.Zahl(8);
    if (!Nr || (Typ != 11 && Typ != 14 && Typ != 17)) continue;
    (Typ == 11 ? Schluessel_ : Tueren).insert(*Nr);
    Alle.insert(*Nr);
  }
  const std::set<int>& Suche = Schluessel ? Tueren : Schluessel_;
  const std::set<int>& Partner = Schluessel ? Schluessel_ : Tueren;
  // The set runs in ascending order, so the first number without a partner is the lowest: with
  // doors 2 and 5 and a key 2, a new key gets 5.
  for (const int Nr : Suche) {
    if (!Partner.contains(Nr)) return Nr;
  }
  // All numbers are paired here. With keys and doors 1 and 2, the new one gets 3; a gap is filled
  // first.
  int Frei = 1;
  while (Alle.contains(Frei)) ++Frei;
  return Frei;
}

constexpr const char* kOhnePartner =
    "a teleporter (type 12) leads to an earlier teleporter with its pair number; place its "
    "destination (type 13) first";

}  // namespace

// The changes of one running command. They take effect in the document at once, so the command's
// later lookups and indices see the earlier changes, and the list is enough to take all of them
// back.
class Bearbeitung::Bau {
 public:
  explicit Bau(Bearbeitung& B) : B_(B) {}
  void Ersetze(std::size_t Index, Objekt O) {
    // The object as it stands is copied into Vorher before the change is applied; undo needs it.
    Tue({Aenderung::Art::Ersetzen, Index, B_.D_[Index], std::move(O), {}, {}});
  }
  void Fuege(std::size_t Index, Objekt O) {
    Tue({Aenderung::Art::Einfuegen, Index, {}, std::move(O), {}, {}});
  }
  void Entferne(std::size_t Index) {
    Tue({Aenderung::Art::Entfernen, Index, B_.D_[Index], {}, {}, {}});
  }
  void Hintergrund(const std::string& Name) {
    Tue({Aenderung::Art::Hintergrund, 0, {}, {}, B_.D_.Hintergrund(), Name});
  }
  void Zuruecknehmen() {
    // Last change first, because an index is right only in the state its change was made in.
    for (auto A = Liste.rbegin(); A != Liste.rend(); ++A) B_.Anwenden(*A, false);
    Liste.clear();
  }
  // Befehl moves this list into the finished step.
  std::vector<Aenderung> Liste;

 private:
  void Tue(Aenderung A) {
    B_.Anwenden(A, true);
    Liste.push_back(std::move(A));
  }
  Bearbeitung& B_;
};

Bearbeitung::Bearbeitung(Leveldokument D, Dateipruefung Vorhanden)
    : D_(std::move(D)), Vorhanden_(std::move(Vorhanden)) {}

// Applies a change or its inverse. The document must be in the state just before the change
// (forwards) or just after it (backwards), since the stored index is used as it is.
void Bearbeitung::Anwenden(const Aenderung& A, bool Vorwaerts) {
  switch (A.Was) {
    case Aenderung::Art::Einfuegen:
      if (Vorwaerts) D_.Einfuegen(A.Index, A.Nachher); else D_.Entfernen(A.Index);
      break;
    case Aenderung::Art::Entfernen:
      if (Vorwaerts) D_.Entfernen(A.Index); else D_.Einfuegen(A.Index, A.Vorher);
      break;
    case Aenderung::Art::Ersetzen:
      D_.Ersetzen(A.Index, Vorwaerts ? A.Nachher : A.Vorher);
      break;
    case Aenderung::Art::Hintergrund:
      D_.SetzeHintergrund(Vorwaerts ? A.HintergrundNachher : A.HintergrundVorher);
      break;
  }
}

const std::vector<Mangel>& Bearbeitung::Maengel() const {
  // The check runs again only when the version differs from the one checked last; undo and redo
  // change the version too.
  if (!Geprueft_ || Geprueft_->first != Version()) {
    Geprueft_.emplace(Version(), editor::Maengel(D_, Vorhanden_));
  }
  return Geprueft_->second;
}

template <typename F>
Ergebnis Bearbeitung::Befehl(const std::string& Name, F&& Aendern) {
  // A copy, taken before anything changes, to tell later which faults are new.
  const std::vector<Mangel> Vorher = Maengel();
  // Keyed by Id, because a command may shift the indices. Whoever had a wrong number before keeps
  // it, so a command does not silently alter such an object.
  std::map<std::uint64_t, bool> NrStimmte;
  for (std::size_t i = 0; i < D_.Anzahl(); ++i) {
    if (HatNr(D_[i])) NrStimmte[D_[i].Id] = D_[i].Zahl(11) == D_.Listenplatz(i);
  }
  Bau B(*this);
  Ergebnis E;
  std::optional<std::string> Grund = Aendern(B, E);
  std::vector<Mangel> Nachher;
  if (!Grund) {
    // An obstacle that held its place, or a new one, holds its new place.
    int Platz = 0;
    // Platz counts the objects that are no enemies, as the game's list does. With obstacle, enemy,
    // obstacle numbered 0 and 1, deleting the first makes the last one 0. An object that a change
    // of type has just made an obstacle is not in NrStimmte and is numbered like a new one.
    for (std::size_t i = 0; i < D_.Anzahl(); ++i) {
      const Objekt& O = D_[i];
      const auto Alt = NrStimmte.find(O.Id);
      if (HatNr(O) && (Alt == NrStimmte.end() || Alt->second) && O.Zahl(11) != Platz) {
        Objekt Neu = O;
        Neu.Setze(11, std::to_string(Platz));
        B.Ersetze(i, std::move(Neu));
      }
      if (!D_[i].IstGegner()) ++Platz;
    }
    // Checked directly rather than through the method Maengel: the version has not moved on yet,
    // so that would return the faults from before the command.
    Nachher = editor::Maengel(D_, Vorhanden_);
    // Only a fault with no equal among the earlier ones refuses the command; a level that already
    // has faults can still be edited.
    const auto Neu = std::find_if(Nachher.begin(), Nachher.end(), [&](const Mangel& M) {
      return std::find(Vorher.begin(), Vorher.end(), M) == Vorher.end();
    });
    // Taken back first, so that the line looked up below is the one in the restored document.
    if (Neu != Nachher.end()) {
      B.Zuruecknehmen();
      // The line where the object stands now; a new object has none yet.
      const auto Index = Neu->Id != 0 ? D_.Index(Neu->Id) : std::nullopt;
      return {false,
              (Index ? "line " + std::to_string(Leveldokument::Zeile(*Index)) + ": " : "") +
                  Neu->Text,
              {}};
    }
  }
  // The function may have refused after some changes, say at the third of five objects; those are
  // undone as well.
  if (Grund) {
    B.Zuruecknehmen();
    return {false, *Grund, {}};
  }
  // A command that changed nothing succeeds but leaves no step and no new version, and keeps the
  // steps that can be redone.
  if (!B.Liste.empty()) {
    // Ablegen must come before the faults are stored, as it sets the version they are stored
    // under.
    Ablegen({Name, std::move(B.Liste)});
    Geprueft_.emplace(Version(), std::move(Nachher));
  }
  return E;
}

void Bearbeitung::Ablegen(Schritt S) {
  // Later commands of an open sequence join its step. Position_ stays, but its version is renewed,
  // because the state after the step is a different one. There are no undone steps to drop here:
  // the sequence's first step dropped them, and undo and redo end a sequence.
  if (FolgeOffen_ && FolgeHatSchritt_) {
    auto& Liste = Schritte_[Position_ - 1].Aenderungen;
    std::move(S.Aenderungen.begin(), S.Aenderungen.end(), std::back_inserter(Liste));
    Versionen_[Position_] = ++Zaehler_;
    return;
  }
  // A new change discards the undone steps. With 5 steps and Position_ 3, 3 steps and 4 versions
  // remain before the new ones are added.
  Schritte_.resize(Position_);
  Versionen_.resize(Position_ + 1);
  if (FolgeOffen_) {
    // The sequence's name replaces that of its first command.
    S.Name = FolgeName_;
    FolgeHatSchritt_ = true;
  }
  Schritte_.push_back(std::move(S));
  // The counter only grows, so a discarded state's number is not given to another state.
  Versionen_.push_back(++Zaehler_);
  ++Position_;
}

// No step is made yet; a sequence without an effective change leaves none in the history.
void Bearbeitung::BeginneFolge(const std::string& Name) {
  BeendeFolge();
  FolgeOffen_ = true;
  FolgeName_ = Name;
}

void Bearbeitung::BeendeFolge() {
  FolgeOffen_ = false;
  FolgeHatSchritt_ = false;
}

// The ids of a step's objects that are in the document now, each once and in file order. It must
// run after the changes were applied: an undone insertion, for instance, drops out. Obstacles that
// were merely renumbered are included.
Ids Bearbeitung::Betroffene(const Schritt& S) const {
  Ids Liste;
  for (const Aenderung& A : S.Aenderungen) {
    for (const Objekt* O : {&A.Vorher, &A.Nachher}) {
      if (O->Id != 0 && D_.Index(O->Id) &&
          std::find(Liste.begin(), Liste.end(), O->Id) == Liste.end()) {
        Liste.push_back(O->Id);
      }
    }
  }
  std::sort(Liste.begin(), Liste.end(),
            [this](auto A, auto B) { return *D_.Index(A) < *D_.Index(B); });
  return Liste;
}

std::optional<Ids> Bearbeitung::Rueckgaengig() {
  // Otherwise the next command would be merged into a step that is no longer the last one applied.
  BeendeFolge();
  if (Position_ == 0) return std::nullopt;
  // Stepping back first makes Position_ the index of the step to undo, and Version returns to the
  // number from before it.
  const Schritt& S = Schritte_[--Position_];
  for (auto A = S.Aenderungen.rbegin(); A != S.Aenderungen.rend(); ++A) Anwenden(*A, false);
  return Betroffene(S);
}

std::optional<Ids> Bearbeitung::Wiederholen() {
  BeendeFolge();
  if (Position_ == Schritte_.size()) return std::nullopt;
  // Position_ is the index of the next step to redo; its changes run in their recorded order.
  const Schritt& S = Schritte_[Position_++];
  for (const Aenderung& A : S.Aenderungen) Anwenden(A, true);
  return Betroffene(S);
}

Ergebnis Bearbeitung::Hinzufuegen(int Typ, int X, int Y) {
  if (Typ < 1 || Typ > kTypen) {
    return {false, "type " + std::to_string(Typ) + " is not one of 1 to 18", {}};
  }
  return Befehl("add " + EinTyp(Typ),
                [&](Bau& B, Ergebnis& E) -> std::optional<std::string> {
                  Objekt O;
                  O.Felder = Vorlage(Typ, X, Y);
                  O.Id = D_.NeueId();
                  // The new object goes to the end, so every teleporter in the document stands
                  // before it.
                  const Paare P = Teleporterpaare(D_, D_.Anzahl());
                  if (Typ == 12) {
                    if (!P.Letzte) return kOhnePartner;
                    O.Setze(8, std::to_string(*P.Letzte));
                  } else if (Typ == 13) {
                    // One above the highest number in use: after pairs 1 and 3 comes 4.
                    O.Setze(8, std::to_string(Summe(P.Hoechste, 1).value_or(P.Hoechste)));
                  } else if (Typ == 11 || Typ == 17) {
                    O.Setze(8, std::to_string(Schluesselnummer(D_, Typ == 11)));
                  }
                  E.Neue = {O.Id};
                  B.Fuege(D_.Anzahl(), std::move(O));
                  return std::nullopt;
                });
}

Ergebnis Bearbeitung::Entfernen(const Ids& Welche) {
  return Befehl("delete", [&](Bau& B, Ergebnis&) -> std::optional<std::string> {
    std::vector<std::size_t> Stellen;
    for (const auto Id : Welche) {
      // Ids that are not in the document are passed over.
      if (const auto I = D_.Index(Id)) Stellen.push_back(*I);
    }
    // From the highest index down, so that a removal does not shift those still to come.
    std::sort(Stellen.rbegin(), Stellen.rend());
    // An id given twice would otherwise remove the neighbour that moved up.
    Stellen.erase(std::unique(Stellen.begin(), Stellen.end()), Stellen.end());
    for (const std::size_t I : Stellen) B.Entferne(I);
    return std::nullopt;
  });
}

Ergebnis Bearbeitung::Verschieben(const Ids& Welche, int DX, int DY) {
  return Befehl("move", [&](Bau& B, Ergebnis&) -> std::optional<std::string> {
    for (const auto Id : Welche) {
      const auto I = D_.Index(Id);
      if (!I) continue;
      Objekt O = D_[*I];
      if (auto Grund = Verschiebe(O, DX, DY)) {
        return "line " + std::to_string(Leveldokument::Zeile(*I)) + ": " + *Grund;
      }
      // Unchanged objects are not recorded, so a move by (0, 0) makes no step.
      if (O != D_[*I]) B.Ersetze(*I, std::move(O));
    }
    return std::nullopt;
  });
}

Ergebnis Bearbeitung::Groesse(std::uint64_t Id, int Breite, int Hoehe) {
  if (Breite < 1 || Hoehe < 1) return {false, "a width and height of at least 1", {}};
  return Befehl("resize", [&](Bau& B, Ergebnis&) -> std::optional<std::string> {
    const auto I = D_.Index(Id);
    if (!I) return std::nullopt;
    Objekt O = D_[*I];
    // Fields 4 and 6 hold the width and height multiplied by the divisor in the field after them.
    // For a width of 50 with divisor 4, field 4 becomes 200.
    for (const auto& [Zaehler, Wert] : {std::pair{4, Breite}, std::pair{6, Hoehe}}) {
      int Teiler = O.Zahl(Zaehler + 1).value_or(0);
      // A divisor that is 0 or unreadable cannot be kept and becomes 1.
      if (Teiler == 0) {
        Teiler = 1;
        O.Setze(Zaehler + 1, "1");
      }
      const std::int64_t Neu = std::int64_t{Wert} * Teiler;
      if (Neu < std::numeric_limits<int>::min() || Neu > std::numeric_limits<int>::max()) {
        return "the size times its divisor " + std::to_string(Teiler) +
               " leaves the range of whole numbers";
      }
      O.Setze(Zaehler, std::to_string(Neu));
    }
    if (O != D_[*I]) B.Ersetze(*I, std::move(O));
    return std::nullopt;
  });
}

Ergebnis Bearbeitung::SetzeFeld(const Ids& Welche, const std::string& Name,
                                const std::string& Wert) {
  return Befehl("set " + Name, [&](Bau& B, Ergebnis&) { return Setze(B, Welche, Name, Wert); });
}

Ergebnis Bearbeitung::SetzeFelder(const Ids& Welche, const std::vector<Feldwert>& Werte) {
  if (Werte.empty()) return {};
  // A single value keeps the step name that tells the field.
  if (Werte.size() == 1) return SetzeFeld(Welche, Werte.front().first, Werte.front().second);
  // The type goes last: the other values are those of the type the object has now.
  std::vector<Feldwert> Reihe = Werte;
  std::stable_partition(Reihe.begin(), Reihe.end(), [](const Feldwert& W) { return W.first != "Typ"; });
  return Befehl("set " + std::to_string(Reihe.size()) + " fields",
                [&](Bau& B, Ergebnis&) -> std::optional<std::string> {
                  for (const auto& [Name, Wert] : Reihe) {
                    // Each value is applied before the next is tried; after a refusal Befehl takes
                    // back those already set.
                    if (auto Grund = Setze(B, Welche, Name, Wert)) return Grund;
                  }
                  return std::nullopt;
                });
}

// Works object by object and stops at the first refusal, leaving it to Befehl to undo the objects
// before it. Field names are looked up by each object's own type, so a mixed selection is refused
// when one of its types lacks the field.
std::optional<std::string> Bearbeitung::Setze(Bau& B, const Ids& Welche, const std::string& Name,
                                              const std::string& Wert) {
  for (const auto Id : Welche) {
    const auto I = D_.Index(Id);
    if (!I) continue;
    const Objekt& Alt = D_[*I];
    const std::string Zeile = "line " + std::to_string(Leveldokument::Zeile(*I)) + ": ";
    // The type can be set also where it is no type yet.
    const Feld* F = Name == "Typ" ? FeldNummer(1, 1) : FeldNamens(Alt.Typ(), Name);
    if (F == nullptr) {
      return Zeile + EinTyp(Alt.Typ()) + " has no field " + Name;
    }
    std::string Neu = Wert;
    if (F->Art == Feldart::Zahl) {
      try {
        // Stored as the plain decimal form of the number, not as typed.
        Neu = std::to_string(platform::StrToInt(Wert));
      } catch (const platform::ConvertError& e) {
        return Zeile + "field " + std::to_string(F->Nr) + " (" + Name + "): " + e.what();
      }
    } else if (F->Art == Feldart::Wahrheit && Wert != "true" && Wert != "false") {
      return Zeile + "field " + std::to_string(F->Nr) + " (" + Name +
             "): '" + Wert + "' is neither true nor false";
    }
    Objekt O = Alt;
    if (F->Nr == 1) {
      const int Typ = std::stoi(Neu);
      if (Typ < 1 || Typ > kTypen) return Zeile + "type " + Neu + " is not one of 1 to 18";
      // Nothing to do only if the text matches too; the same type spelt differently is rewritten.
      if (Typ == Alt.Typ() && Neu == Alt.Text(1)) continue;
      // Starts from the new type's template at the old place, with 0 for an unreadable coordinate;
      // the loop below then brings back old values.
      O.Felder = Vorlage(Typ, Alt.Zahl(2).value_or(0), Alt.Zahl(3).value_or(0));
      // Index 0 is the type itself and stays new; field Nr stands at index Nr - 1. A field the old
      // line is too short for keeps the template's value.
      for (std::size_t k = 1; k < O.Felder.size(); ++k) {
        const int Nr = static_cast<int>(k) + 1;
        const Feld* Jetzt = FeldNummer(Typ, Nr);
        const Feld* Vorher = FeldNummer(Alt.Typ(), Nr);
        const bool Gleich = Jetzt != nullptr && Vorher != nullptr && Jetzt->Name == Vorher->Name;
        // What both types read, and what the new type leaves unread, stays.
        if (Nr <= static_cast<int>(Alt.Felder.size()) && (Gleich || Jetzt == nullptr)) {
          O.Felder[k] = Alt.Text(Nr);
        }
      }
      const bool WarTeleporter = Alt.Typ() == 12 || Alt.Typ() == 13;
      // Only teleporters before this object count as a partner, since it stays on its line.
      const Paare P = Teleporterpaare(D_, *I);
      // Changing between types 12 and 13 assigns no new pair number.
      if (Typ == 12 && !WarTeleporter) {
        if (!P.Letzte) return Zeile + kOhnePartner;
        O.Setze(8, std::to_string(*P.Letzte));
      } else if (Typ == 13 && !WarTeleporter) {
        O.Setze(8, std::to_string(Summe(P.Hoechste, 1).value_or(P.Hoechste)));
      }
    } else {
      O.Setze(F->Nr, Neu);
    }
    if (O != Alt) B.Ersetze(*I, std::move(O));
  }
  return std::nullopt;
}

Ergebnis Bearbeitung::Einfuegen(const std::vector<Objekt>& Vorlagen, int X, int Y,
                                const std::string& Name) {
  if (Vorlagen.empty()) return {};
  // The upper left corner of the whole group; Y grows upwards, so the top is the largest value.
  // With pieces at (100, 40) and (160, 90) and the target (500, 200), the shift is (400, 110) and
  // they land at (500, 150) and (560, 200).
  std::optional<int> Links, Oben;
  for (const Objekt& O : Vorlagen) {
    if (const auto V = O.Zahl(2)) Links = std::min(Links.value_or(*V), *V);
    if (const auto V = O.Zahl(3)) Oben = std::max(Oben.value_or(*V), *V);
  }
  // If no object has a readable coordinate, the fallback makes the shift 0.
  const std::int64_t DX = std::int64_t{X} - Links.value_or(X);
  const std::int64_t DY = std::int64_t{Y} - Oben.value_or(Y);
  if (DX < std::numeric_limits<int>::min() || DX > std::numeric_limits<int>::max() ||
      DY < std::numeric_limits<int>::min() || DY > std::numeric_limits<int>::max()) {
    return {false, "the objects cannot be moved that far", {}};
  }
  return Befehl(Name, [&](Bau& B, Ergebnis& E) -> std::optional<std::string> {
    for (const Objekt& Vorlage : Vorlagen) {
      Objekt O = Vorlage;
      // A copy is an object of its own: it gets a fresh id and does not take over the source's
      // Urtext and Zeilenende.
      O.Id = D_.NeueId();
      O.Urtext.reset();
      O.Zeilenende.clear();
      if (auto Grund = Verschiebe(O, static_cast<int>(DX), static_cast<int>(DY))) return Grund;
      E.Neue.push_back(O.Id);
      B.Fuege(D_.Anzahl(), std::move(O));
    }
    return std::nullopt;
  });
}

Ergebnis Bearbeitung::Duplizieren(const Ids& Welche, int DX, int DY) {
  std::vector<Objekt> Kopien;
  std::optional<int> Links, Oben;
  // Going through the document instead of `Welche` puts the copies in file order and copies an id
  // given twice only once.
  for (std::size_t i = 0; i < D_.Anzahl(); ++i) {
    if (std::find(Welche.begin(), Welche.end(), D_[i].Id) == Welche.end()) continue;
    Kopien.push_back(D_[i]);
    if (const auto V = D_[i].Zahl(2)) Links = std::min(Links.value_or(*V), *V);
    if (const auto V = D_[i].Zahl(3)) Oben = std::max(Oben.value_or(*V), *V);
  }
  // Einfuegen expects a target corner, so the shift is added to the group's corner: left edge 100
  // and DX 20 give 120, from which it works out 20 again.
  const auto X = Summe(Links.value_or(0), DX);
  const auto Y = Summe(Oben.value_or(0), DY);
  if (!X || !Y) return {false, "the copies would leave the range of whole numbers", {}};
  return Einfuegen(Kopien, *X, *Y, "duplicate");
}

Ergebnis Bearbeitung::Fuellen(const Objekt& Stueck, int Links, int Oben, int Rechts, int Unten) {
  const auto B = Stueck.Breite(), H = Stueck.Hoehe();
  const auto X = Stueck.Zahl(2), Y = Stueck.Zahl(3);
  if (!B || !H || *B < 1 || *H < 1 || !X || !Y) {
    return {false, "only a piece with a width and height of at least 1 fills a box", {}};
  }
  // For a width of 100, a box 250 wide takes (250 + 50) / 100 = 3 columns and one 240 wide takes
  // 2. A box drawn the wrong way round still gets one.
  const std::int64_t Spalten = Fuellanzahl(std::int64_t{Rechts} - Links, *B);
  const std::int64_t Reihen = Fuellanzahl(std::int64_t{Oben} - Unten, *H);
  if (Spalten * Reihen > kMaxFuellung) {
    return {false, "that would be " + std::to_string(Spalten * Reihen) + " copies; at most " +
                       std::to_string(kMaxFuellung) + " fill one box",
            {}};
  }
  return Befehl("fill", [&](Bau& Z, Ergebnis& E) -> std::optional<std::string> {
    for (std::int64_t j = 0; j < Reihen; ++j) {
      for (std::int64_t i = 0; i < Spalten; ++i) {
        Objekt O = Stueck;
        O.Id = D_.NeueId();
        O.Urtext.reset();
        O.Zeilenende.clear();
        // The shift is measured from the piece's own place: with the piece at X 30, width 100 and
        // Links 0, the third column shifts by 0 + 200 - 30 = 170 and lands at 200.
        const std::int64_t DX = Links + i * *B - *X, DY = Oben - j * *H - *Y;
        if (DX < std::numeric_limits<int>::min() || DX > std::numeric_limits<int>::max() ||
            DY < std::numeric_limits<int>::min() || DY > std::numeric_limits<int>::max()) {
          return "the copies would leave the range of whole numbers";
        }
        if (auto Grund = Verschiebe(O, static_cast<int>(DX), static_cast<int>(DY))) return Grund;
        E.Neue.push_back(O.Id);
        Z.Fuege(D_.Anzahl(), std::move(O));
      }
    }
    return std::nullopt;
  });
}

std::string Bearbeitung::MitStartBei(int X, int Y) const {
  // A separate Bearbeitung on a copy, so this document, its history and its versions are
  // untouched. Going through Befehl matters: a new first line moves the obstacles' places, and
  // their numbers must follow.
  Bearbeitung Probe(D_, Vorhanden_);
  Probe.Befehl("start here", [&](Bau& B, Ergebnis&) -> std::optional<std::string> {
    Objekt O;
    O.Felder = Vorlage(1, X, Y);
    O.Id = Probe.D_.NeueId();
    B.Fuege(0, std::move(O));
    return std::nullopt;
  });
  return Probe.D_.Bytes();
}

Ergebnis Bearbeitung::SetzeHintergrund(const std::string& Name) {
  return Befehl("set the background", [&](Bau& B, Ergebnis&) -> std::optional<std::string> {
    // Choosing the present background again makes no step.
    if (Name != D_.Hintergrund()) B.Hintergrund(Name);
    return std::nullopt;
  });
}

Ergebnis Bearbeitung::Umreihen(std::uint64_t Id, int Um) {
  return Befehl("move in the file", [&](Bau& B, Ergebnis&) -> std::optional<std::string> {
    const auto I = D_.Index(Id);
    if (!I) return "select one object to move it in the file's order";
    const auto Letzte = static_cast<long>(D_.Anzahl()) - 1;
    // Held within the file: from index 1, a move by -5 goes to 0.
    const auto Ziel = static_cast<std::size_t>(std::clamp(static_cast<long>(*I) + Um, 0L, Letzte));
    if (Ziel == *I) return Um < 0 ? "it is the file's first object" : "it is the file's last object";
    // A copy, because the object is removed before it is inserted again. It keeps its id, so
    // Befehl still knows whether its number was right.
    const Objekt O = D_[*I];
    B.Entferne(*I);
    // Ziel is the final index in both directions, as the object is already out of the list: moving
    // A in A B C by 1 leaves B C, and inserting at 1 gives B A C.
    B.Fuege(Ziel, O);
    return std::nullopt;
  });
}

}  // namespace editor
