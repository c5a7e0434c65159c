// The level file: line 1 the number N of objects, lines 2 to N+1 one object each
// as comma-terminated fields, line N+2 the background picture; the rest is
// ignored. Level files come from anywhere, so every fault becomes an error that
// names the file, the line and the field, and reading is bounded.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "combat/uGegner.h"
#include "objects/Bilder.h"
#include "objects/uBewegtesHinderniss.h"
#include "objects/uHandWaffe.h"
#include "objects/uHeiltrank.h"
#include "objects/uHinderniss.h"
#include "objects/uMunition.h"
#include "objects/uPlusEinLeben.h"
#include "objects/uRespawn.h"
#include "objects/uSchluessel.h"
#include "objects/uStart.h"
#include "objects/uTeleporter.h"
#include "objects/uTuer.h"
#include "objects/uZiel.h"
#include "objects/uZwirk.h"
#include "platform/Text.h"
#include "shell/LevelFehler.h"
#include "shell/Levelformat.h"
#include "shell/uMain.h"

namespace {

constexpr std::size_t kMaxDateigroesse = kMaxLevelgroesse;
constexpr std::size_t kMaxZeilenlaenge = kMaxLevelzeile;
// The pictures of a level together may hold this many pixels (256 MiB): 2000
// platforms of 200 x 80 with masks. They are counted per object, as if each
// held its own copy; objects share their pictures now, but which levels load,
// and where one that is too large fails, stays as it always was.
constexpr std::int64_t kMaxBildpunkte = 64LL * 1024 * 1024;

// The fields of one object line, split as far as its type needs them.
class Objektzeile {
 public:
  Objektzeile(const std::string& Datei, int Nr, const std::string& Text)
      : Datei_(Datei), Nr_(Nr), Text_(Text) {}

  // Splits the fields up to `Bis`, each ended by a comma.
  void Teile(int Bis) {
    while (static_cast<int>(Felder_.size()) < Bis) {
      const std::size_t Komma = Text_.find(',', Pos_);
      if (Komma == std::string::npos) {
        Fehler(0, "the line ends before field " + std::to_string(Felder_.size() + 1) +
                      " is ended by a comma; this type needs fields 1 to " +
                      std::to_string(Bis) + ", each ended by a comma");
      }
      Felder_.push_back(Text_.substr(Pos_, Komma - Pos_));
      Pos_ = Komma + 1;
    }
  }

  // A field's text; empty for a field that was not split off.
  std::string Text(int Feld) const {
    return Feld <= static_cast<int>(Felder_.size()) ? Felder_[Feld - 1] : std::string();
  }

  int Zahl(int Feld) const {
    try {
      return platform::StrToInt(Text(Feld));
    } catch (const platform::ConvertError& e) {
      Fehler(Feld, e.what());
    }
  }

  // Numerator and divisor: a whole-number division that drops the remainder.
  int Groesse(int Zaehler, int Nenner) const {
    const std::int64_t Oben = Zahl(Zaehler);
    const std::int64_t Unten = Zahl(Nenner);
    if (Unten == 0) Fehler(Nenner, "the divisor is 0");
    const std::int64_t Ergebnis = Oben / Unten;
    if (Ergebnis > std::numeric_limits<int>::max()) Fehler(Zaehler, "the size is too large");
    return static_cast<int>(Ergebnis);
  }

  // Only "true" in lower case is true.
  bool Wahr(int Feld) const { return Text(Feld) == "true"; }

  [[noreturn]] void Fehler(int Feld, const std::string& Grund) const {
    throw LevelFehler(Datei_, Nr_, Feld, Grund);
  }

 private:
  const std::string& Datei_;
  int Nr_;
  const std::string& Text_;
  std::vector<std::string> Felder_;
  std::size_t Pos_ = 0;
};

TTeleporter* LetzterTeleporter(const Spielstand& Stand, int PaarNr) {
  TTeleporter* Partner = nullptr;
  for (std::size_t i = 0; i < Stand.Objekte.size(); ++i) {
    auto* Teleporter = dynamic_cast<TTeleporter*>(Stand.Objekte[i].get());
    if (Teleporter != nullptr && Teleporter->PaarNr == PaarNr) Partner = Teleporter;
  }
  return Partner;
}

[[noreturn]] void TypFehler(const Objektzeile& Z, int Typ) {
  Z.Fehler(1, "type " + std::to_string(Typ) + " is not one of 1 to 18");
}

std::unique_ptr<TNichtLebende> BaueObjekt(const Spielstand& Stand, int Typ, const Objektzeile& Z) {
  // An unknown type is the fault to name, whatever its other fields hold.
  if (Typ < 1 || Typ > 18) TypFehler(Z, Typ);
  const int X = Z.Zahl(2);
  const int Y = Z.Zahl(3);
  const int B = Z.Groesse(4, 5);
  const int H = Z.Groesse(6, 7);
  const std::string Bild = Z.Text(10);
  switch (Typ) {
    case 1: return std::make_unique<TStart>(X, Y, B, H, Bild);
    case 2: {
      const int Nr = Z.Zahl(11);
      const int XMin = Z.Zahl(12);
      const int XMax = Z.Zahl(13);
      const int YMin = Z.Zahl(14);
      const int YMax = Z.Zahl(15);
      const int XG = Z.Zahl(16);
      const int YG = Z.Zahl(17);
      return std::make_unique<TBewegtesHinderniss>(X, Y, B, H, Nr, XMin, XMax, YMin, YMax, XG,
                                                   YG, Z.Wahr(9), Bild);
    }
    case 3: return std::make_unique<TZwirk>(X, Y, B, H, Z.Zahl(8), Bild);
    case 4: return std::make_unique<THandWaffe>(X, Y, B, H, 20, 100, 1, 300, "mg", "mg");
    case 5: return std::make_unique<THandWaffe>(X, Y, B, H, 10, 50, 2, 800, "laser", "laser");
    case 6: return std::make_unique<THeiltrank>(X, Y, B, H, Bild);
    case 7: return std::make_unique<THinderniss>(X, Y, B, H, Z.Zahl(11), Z.Wahr(9), Bild);
    case 8: return std::make_unique<TMunition>(X, Y, B, H, Z.Zahl(8), "ammo", Bild);
    case 9: return std::make_unique<TPlusEinLeben>(X, Y, B, H, Bild);
    case 10: return std::make_unique<TRespawn>(X, Y, B, H, Bild);
    case 11: return std::make_unique<TSchluessel>(X, Y, B, H, Z.Zahl(8), Bild);
    case 12: {
      const int PaarNr = Z.Zahl(8);
      TTeleporter* Partner = LetzterTeleporter(Stand, PaarNr);
      if (Partner == nullptr) {
        Z.Fehler(8, "no teleporter with pair number " + std::to_string(PaarNr) +
                        " stands before this one to lead to");
      }
      return std::make_unique<TTeleporter>(X, Y, B, H, Bild, Partner, PaarNr);
    }
    case 13: return std::make_unique<TTeleporter>(X, Y, B, H, Bild, nullptr, Z.Zahl(8));
    case 14: return std::make_unique<TTuer>(X, Y, B, H, Z.Zahl(11), 5, Bild, "d");
    case 15: return std::make_unique<TZiel>(X, Y, B, H, Bild);
    case 17: {
      const int SchluesselNr = Z.Zahl(8);
      return std::make_unique<TTuer>(X, Y, B, H, Z.Zahl(11), SchluesselNr, Bild, Bild + "_o");
    }
    case 16:
      // An enemy whose type is not written exactly "16": its speed fields were
      // never split off, so their conversion fails first.
      Z.Zahl(11);
      Z.Fehler(1, "an enemy's type must be written exactly \"16\"");
    case 18: return std::make_unique<THandWaffe>(X, Y, B, H, 50, 200, 1, 100, "mini", "mini");
    default: TypFehler(Z, Typ);
  }
}

std::unique_ptr<TGegner> BaueGegner(const Objektzeile& Z) {
  const int X = Z.Zahl(2);
  const int Y = Z.Zahl(3);
  const int B = Z.Groesse(4, 5);
  const int H = Z.Groesse(6, 7);
  const int Lauf = Z.Zahl(11);
  const int Sprung = Z.Zahl(12);
  return std::make_unique<TGegner>(X, Y, B, H, Lauf, Sprung, Z.Text(10));
}

// Types whose picture is named by field 10 (the others use fixed pictures).
bool BildAusFeld10(int Typ) { return Typ != 4 && Typ != 5 && Typ != 8 && Typ != 18; }

std::int64_t Bildpunkte(const TMap& Ding) {
  const auto Flaeche = [](const platform::Bitmap& B) {
    return std::int64_t{B.Width()} * std::int64_t{B.Height()};
  };
  return Flaeche(Ding.Bild) + Flaeche(Ding.Maske);
}

void PruefeZeilenlaenge(const std::string& Datei, const std::vector<std::string>& Zeilen,
                        std::size_t Index) {
  if (Zeilen[Index].size() > kMaxZeilenlaenge) {
    throw LevelFehler(Datei, static_cast<int>(Index) + 1, 0,
                      "the line is longer than " + std::to_string(kMaxZeilenlaenge) +
                          " characters");
  }
}

}  // namespace

int LetztesFeld(std::string_view Typtext) {
  if (Typtext == "2") return 17;
  if (Typtext == "7" || Typtext == "14" || Typtext == "17") return 11;
  if (Typtext == "16") return 12;
  return 10;
}

void TForm1::LevelLaden(Levelzeilen* Herkunft, const std::string* Inhalt) {
  const std::string& Datei = Stand.MapDatei;
  std::vector<std::string> Zeilen;
  try {
    Zeilen = Inhalt != nullptr
                 ? platform::SplitLines(*Inhalt, Datei, kMaxDateigroesse, kMaxDateigroesse)
                 : platform::ReadLines(App.Folder().Find(Datei), kMaxDateigroesse,
                                       kMaxDateigroesse);
  } catch (const platform::Error& e) {
    throw LevelFehler(Datei, 0, 0, e.what());
  }
  if (Zeilen.empty()) throw LevelFehler(Datei, 1, 0, "the file is empty");
  // Editors on Windows save UTF-8 with a byte order mark; it is not part of N.
  if (Zeilen[0].rfind("\xEF\xBB\xBF", 0) == 0) Zeilen[0].erase(0, 3);
  PruefeZeilenlaenge(Datei, Zeilen, 0);

  int N = 0;
  try {
    N = platform::StrToInt(Zeilen[0]);
  } catch (const platform::ConvertError& e) {
    throw LevelFehler(Datei, 1, 0, std::string("the number of objects: ") + e.what());
  }
  if (N < 1) {
    throw LevelFehler(Datei, 1, 0, "the number of objects is " + std::to_string(N) +
                                       "; a level needs at least its start marker");
  }
  const std::int64_t Hintergrundzeile = std::int64_t{N} + 2;
  if (Hintergrundzeile > static_cast<std::int64_t>(Zeilen.size())) {
    throw LevelFehler(Datei, static_cast<int>(Zeilen.size()), 0,
                      "the file ends after line " + std::to_string(Zeilen.size()) +
                          ", but line 1 announces " + std::to_string(N) +
                          " objects, so the background belongs on line " +
                          std::to_string(Hintergrundzeile));
  }

  // Only the lines that are read must be short; what follows is ignored.
  for (int Nr = 2; Nr <= N + 2; ++Nr) PruefeZeilenlaenge(Datei, Zeilen, Nr - 1);

  // Thousands of objects may name the same few pictures: each file is found,
  // read and decoded once in this load.
  const platform::PictureStore::Batch EinmalGelesen(App.Pictures());

  // The background first, before any object.
  try {
    Stand.Map = std::make_unique<TMap>(Zeilen[static_cast<std::size_t>(N + 1)], "Level1", 0, 0);
  } catch (const platform::Error& e) {
    throw LevelFehler(Datei, N + 2, 0, std::string("background: ") + e.what());
  }

  std::int64_t Punkte = Bildpunkte(*Stand.Map);
  std::uint32_t Kennung = 0;
  for (int Nr = 2; Nr <= N + 1; ++Nr) {
    Objektzeile Z(Datei, Nr, Zeilen[static_cast<std::size_t>(Nr - 1)]);
    Z.Teile(10);
    const std::string Typtext = Z.Text(1);
    Z.Teile(LetztesFeld(Typtext));
    const int Typ = Z.Zahl(1);
    try {
      if (Typtext == "16") {
        Stand.GegnerListe.push_back(BaueGegner(Z));
        if (Herkunft != nullptr) Herkunft->Gegner.push_back(Nr);
        Punkte += Bildpunkte(*Stand.GegnerListe.back());
      } else {
        Stand.Objekte.push_back(BaueObjekt(Stand, Typ, Z));
        Stand.Objekte.back()->Kennung = ++Kennung;
        if (Herkunft != nullptr) Herkunft->Objekte.push_back(Nr);
        Punkte += Bildpunkte(*Stand.Objekte.back());
      }
    } catch (const LevelFehler&) {
      throw;
    } catch (const platform::Error& e) {
      // A picture that cannot be loaded.
      Z.Fehler(BildAusFeld10(Typ) ? 10 : 0, e.what());
    }
    if (Punkte > kMaxBildpunkte) {
      Z.Fehler(0, "the level's pictures and masks up to this line hold more than " +
                      std::to_string(kMaxBildpunkte) +
                      " pixels together; use fewer or smaller pictures");
    }
  }
  if (Stand.Objekte.empty()) {
    throw LevelFehler(Datei, 1, 0,
                      "the level has no object that is not an enemy, so the figure has "
                      "nowhere to start; list the start marker (type 1) first");
  }
}
