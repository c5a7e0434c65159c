/*
 * Collects what keeps a level from being accepted, as texts tied to an object's Id, or to 0 for
 * the level as a whole. Maengel walks the objects in file order and lets ObjektMaengel check each
 * one alone, then adds what depends on the objects before it, and last the start, the background
 * and the file size. Picture checks go through one Bildsuche, which asks the given Dateipruefung
 * about files.
 */
#include "editor/Regeln.h"

#include <algorithm>
#include <map>
#include <set>

#include "editor/Felder.h"
#include "objects/Bilder.h"
#include "shell/Levelformat.h"

namespace editor {

namespace {

bool HatSteuerzeichen(const std::string& Text) {
  return std::any_of(Text.begin(), Text.end(), [](char c) {
    // Without the cast, bytes of UTF-8 text from 0x80 up would be negative where char is signed,
    // and would count as control characters.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

std::string Feldname(const Feld& F) {
  return "field " + std::to_string(F.Nr) + " (" + std::string(F.Name) + ")";
}

// Remembers the answers of one check: a level names the same pictures often.
class Bildsuche {
 public:
  // Keeps a reference, so the function passed in must outlive this object.
  explicit Bildsuche(const Dateipruefung& Vorhanden) : Vorhanden_(Vorhanden) {}
  std::optional<std::string> Mangel(const std::string& Name, bool MitMaske) {
    // The mask flag belongs to the key: a name that passes as a background may still lack the
    // _n.bmp file an object needs.
    const auto Schluessel = std::make_pair(Name, MitMaske);
    auto Gefunden = Antworten_.find(Schluessel);
    if (Gefunden == Antworten_.end()) {
      Gefunden = Antworten_.emplace(Schluessel, Bildmangel(Name, MitMaske, Vorhanden_)).first;
    }
    return Gefunden->second;
  }

 private:
  const Dateipruefung& Vorhanden_;
  std::map<std::pair<std::string, bool>, std::optional<std::string>> Antworten_;
};

// Appends to Aus. The first three checks return at once, because the field checks after them need
// a known type and a complete line.
void ObjektMaengel(const Objekt& O, const Leveldokument& D, Bildsuche& Bilder,
                   std::vector<std::string>& Aus) {
  const int Typ = O.Typ();
  if (Typ < 1 || Typ > kTypen) {
    Aus.push_back(O.Zahl(1) ? "type " + O.Text(1) + " is not one of 1 to 18"
                            : "field 1: '" + O.Text(1) + "' is not a valid whole number");
    return;
  }
  const int Bis = LetztesFeld(O.Text(1));
  // Typ() goes by the number but LetztesFeld by the text, so a spelling that reads as the right
  // number can still give another count of fields.
  if (Bis != LetztesFeld(std::to_string(Typ))) {
    Aus.push_back("field 1: type " + std::to_string(Typ) + " must be written \"" +
                  std::to_string(Typ) + "\"");
    return;
  }
  if (static_cast<int>(O.Felder.size()) < Bis) {
    // With 3 fields split off, field 4 is the one that lacks its comma.
    Aus.push_back("the line ends before field " + std::to_string(O.Felder.size() + 1) +
                  " is ended by a comma");
    return;
  }
  for (const Feld& F : FelderVon(Typ)) {
    const std::string Wert = O.Text(F.Nr);
    switch (F.Art) {
      case Feldart::Zahl:
        if (!O.Zahl(F.Nr)) Aus.push_back(Feldname(F) + ": '" + Wert + "' is not a valid whole number");
        break;
      case Feldart::Bild:
        if (auto M = Bilder.Mangel(Wert, true)) Aus.push_back(Feldname(F) + ": " + *M);
        // Pictures the object shows later in play: an open door, a shooter firing right.
        if (Typ == 17 || (Typ == 16 && Wert.starts_with("gegner2"))) {
          // A value "a" needs a_o.bmp and a_o_n.bmp here, besides a.bmp and a_n.bmp.
          if (auto M = Bilder.Mangel(Wert + "_o", true)) Aus.push_back(Feldname(F) + ": " + *M);
        }
        break;
      case Feldart::Text:
        // Splitting a line cannot leave a comma in a field, but Setze can put one there, and it
        // would shift the later fields when the line is read again.
        if (Wert.find(',') != std::string::npos || HatSteuerzeichen(Wert)) {
          Aus.push_back(Feldname(F) + ": '" + Wert + "' holds a comma or a control character");
        }
        break;
      case Feldart::Wahrheit: break;
    }
  }
  // Both numbers must be readable first, so a bad number is not reported twice. What is left is a
  // divisor of 0 or a quotient beyond an int.
  if (O.Zahl(4) && O.Zahl(5) && !O.Breite()) {
    Aus.push_back(*O.Zahl(5) == 0 ? "field 5 (BreiteTeiler): the divisor is 0"
                                  : "field 4 (Breite): the size is too large");
  }
  if (O.Zahl(6) && O.Zahl(7) && !O.Hoehe()) {
    Aus.push_back(*O.Zahl(7) == 0 ? "field 7 (HoeheTeiler): the divisor is 0"
                                  : "field 6 (Hoehe): the size is too large");
  }
  const std::string Zeile = O.Normalform();
  // Length and encoding are checked only without Urtext, since an unchanged line is written back
  // as its original bytes and not in this form.
  if (!O.Urtext && Zeile.size() > kMaxLevelzeile) {
    Aus.push_back("the line is longer than " + std::to_string(kMaxLevelzeile) + " characters");
  }
  if (!O.Urtext && !D.Schreibbar(Zeile)) {
    Aus.push_back("the file is written in Windows-1252, which cannot hold this line's text");
  }
}

}  // namespace

Dateipruefung ImSpielordner(platform::GameFolder Ordner) {
  // The folder moves into the returned function, which therefore does not depend on the caller's
  // copy.
  return [Ordner = std::move(Ordner)](const std::string& Relativ) {
    return Ordner.TryFind(Relativ).has_value();
  };
}

std::optional<std::string> Bildmangel(const std::string& Name, bool MitMaske,
                                      const Dateipruefung& Vorhanden) {
  try {
    PruefeBildName(Name);
  } catch (const platform::Error& e) {
    return e.what();
  }
  if (Name.find(',') != std::string::npos) return "picture name '" + Name + "' holds a comma";
  // Stops at the first file that is missing, so a picture without either file gives one message,
  // about Name.bmp.
  for (const std::string& Datei :
       MitMaske ? std::vector<std::string>{Name + ".bmp", Name + "_n.bmp"}
                : std::vector<std::string>{Name + ".bmp"}) {
    if (!Vorhanden("bilder/" + Datei)) return "there is no picture bilder/" + Datei;
  }
  return std::nullopt;
}

std::vector<Mangel> Maengel(const Leveldokument& D, const Dateipruefung& Vorhanden) {
  std::vector<Mangel> Liste;
  Bildsuche Bilder(Vorhanden);
  std::set<int> Teleporter;  // the pair numbers of the teleporters so far
  bool Startbar = false;
  for (const Objekt& O : D.Objekte()) {
    std::vector<std::string> Texte;
    ObjektMaengel(O, D, Bilder, Texte);
    const int Typ = O.Typ();
    const auto PaarNr = O.Zahl(8);
    // Looked up before this object's own number is added, so a teleporter cannot count as its own
    // destination. Two of type 12 with pair number 3 and no 13 before them are both reported, as
    // the first is never added; after a 13 with number 3 both pass.
    if (Texte.empty() && Typ == 12 && PaarNr && !Teleporter.contains(*PaarNr)) {
      Texte.push_back("field 8 (PaarNr): no teleporter with pair number " +
                      std::to_string(*PaarNr) + " stands before this one to lead to");
    }
    // Reading PaarNr without a test relies on field 8 being a number field of both types: an
    // unreadable one would have left a text in Texte.
    if (Texte.empty() && (Typ == 12 || Typ == 13)) Teleporter.insert(*PaarNr);
    // Objects with faults count too, so a broken line does not also bring the message about the
    // start. A level without objects does get it.
    if (!O.IstGegner()) Startbar = true;
    for (std::string& T : Texte) Liste.push_back({O.Id, std::move(T)});
  }
  if (!Startbar) {
    Liste.push_back({0, "the level has no object that is not an enemy, so the figure has "
                        "nowhere to start"});
  }
  if (auto M = Bilder.Mangel(D.Hintergrund(), false)) Liste.push_back({0, "background: " + *M});
  if (D.Bytes().size() > kMaxLevelgroesse) {
    Liste.push_back({0, "the file would be larger than " + std::to_string(kMaxLevelgroesse) +
                            " bytes"});
  }
  return Liste;
}

}  // namespace editor
