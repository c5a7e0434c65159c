// zwirk --check FILE: loads a level as a level start does and says whether it
// is sound. It also looks for every picture the level can ask for later in
// play (a door's open picture, a shooter's turned one, weapons and shots), so
// that a level designer finds the gap before a player does.

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "objects/Bilder.h"
#include "objects/uHandWaffe.h"
#include "objects/uTuer.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Headless.h"
#include "shell/LevelFehler.h"
#include "shell/Pruefen.h"
#include "shell/uMain.h"

namespace {

// One picture to try to load, with the level line to blame and the words that explain its use in
// the error.
struct Bedarf {
  int Zeile;  // 0: the game itself needs it
  std::string Bild;
  std::string Wofuer;
  bool MitMaske = true;  // the menu's pictures share their masks
};

// Reads the global Objekte and GegnerListe, so the level must be loaded first. Zeilen has to come
// from that same load: its entries are matched to the objects and enemies by index alone.
std::vector<Bedarf> SpaeterGebrauchteBilder(const TForm1::Levelzeilen& Zeilen) {
  std::vector<Bedarf> Liste{{0, "spieler", "the figure facing right"},
                            {0, "spieler_o", "the figure facing left"}};
  for (std::size_t i = 0; i < Objekte.size(); ++i) {
    const int Zeile = Zeilen.Objekte[i];
    if (auto* Tuer = dynamic_cast<const TTuer*>(Objekte[i].get())) {
      Liste.push_back({Zeile, Tuer->BildOffen, "the door once open"});
    }
    if (auto* Waffe = dynamic_cast<const THandWaffe*>(Objekte[i].get())) {
      Liste.push_back({Zeile, Waffe->WaffenName, "the weapon in hand, facing right"});
      Liste.push_back({Zeile, Waffe->WaffenName + "_o", "the weapon in hand, facing left"});
      // The same choice as the shot table of the game tick: a weapon "mg" needs "mg", "mg_o" and
      // "schuss", the "laser" needs "strahl" in place of "schuss".
      Liste.push_back({Zeile, Waffe->WaffenName == "laser" ? "strahl" : "schuss",
                       "the weapon's shots"});
    }
  }
  for (std::size_t i = 0; i < GegnerListe.size(); ++i) {
    const TGegner& Gegner = *GegnerListe[i];
    // Other kinds of enemy add nothing to the list.
    if (Gegner.Art != "gegner2") continue;
    Liste.push_back({Zeilen.Gegner[i], Gegner.BildName + "_o", "the shooter firing to the right"});
    Liste.push_back({Zeilen.Gegner[i], "heiltrank", "the shooter's shots"});
  }
  // Three buttons with three endings each give nine pictures, from "info_b" to "exit_n".
  for (const char* Knopf : {"info", "map", "exit"}) {
    for (const char* Art : {"_b", "_r", "_n"}) {
      Liste.push_back({0, std::string(Knopf) + Art, "the menu", false});
    }
  }
  Liste.push_back({0, "gameover", "the game-over banner"});
  Liste.push_back({0, "win", "the win banner"});
  return Liste;
}

}  // namespace

// A file named by its path from here is a level still being made.
std::string Levelname(const platform::GameFolder& Ordner, const std::string& Datei) {
  // The game folder comes first, so a file of the same name in the working directory does not hide
  // a shipped level. A name found in neither place is returned unchanged, and the load then
  // reports it.
  if (Ordner.TryFind(Datei)) return Datei;
  std::error_code Fehler;
  if (std::filesystem::is_regular_file(Datei, Fehler)) {
    return std::filesystem::absolute(Datei, Fehler).string();
  }
  return Datei;
}

// Findings are collected instead of thrown. A failed load gives a single finding, since there is
// no complete level whose pictures could be tried.
Pruefbericht PruefeLevel(const platform::GameFolder& Ordner, const std::string& Datei,
                         const std::string* Inhalt) {
  platform::HeadlessBackend Backend({}, 0);
  Backend.SetEchoMessages(false);
  platform::Application App(Backend, Ordner);
  SpielzustandZuruecksetzen();
  // With Inhalt the name is kept as given and not looked up, so the bytes may belong to a level
  // that has not been saved.
  MapDatei = Inhalt != nullptr ? Datei : Levelname(Ordner, Datei);
  Pruefbericht Bericht;
  {
    TForm1 Form(App);
    TForm1::Levelzeilen Zeilen;
    try {
      Form.LevelLaden(&Zeilen, Inhalt);
      // Each picture has its own try, so one missing picture does not hide the next and a single
      // check lists them all.
      for (const Bedarf& B : SpaeterGebrauchteBilder(Zeilen)) {
        try {
          if (B.MitMaske) {
            LadeSprite(B.Bild);
          } else {
            LadeBild(B.Bild);
          }
        } catch (const platform::Error& e) {
          Bericht.Fehler.push_back({B.Zeile, "picture for " + B.Wofuer + ": " + e.what()});
        }
      }
      if (Bericht.Gut()) {
        Bericht.Zusammenfassung = "ok: " + std::to_string(Objekte.size()) + " objects, " +
                                  std::to_string(GegnerListe.size()) + " enemies, background " +
                                  std::to_string(Map->Breite) + " x " +
                                  std::to_string(Map->Hoehe);
      }
    } catch (const LevelFehler& e) {
      // This handler stands before the general one to keep the line number, which a plain
      // exception does not carry.
      Bericht.Fehler.push_back({e.Zeile(), e.Grund()});
    } catch (const std::exception& e) {
      Bericht.Fehler.push_back({0, e.what()});
    }
    // Reached after a failure too, as both handlers fall through to here.
    SpielzustandZuruecksetzen();
  }
  return Bericht;
}

std::string Pruefzeile(const std::string& Datei, const Pruefbefund& Befund) {
  return Datei + ":" + (Befund.Zeile > 0 ? std::to_string(Befund.Zeile) + ":" : "") + " " +
         Befund.Text;
}

// The exit code is 0 for a sound level, 1 when there are findings and 2 when the game folder was
// not found. Findings go to standard output, the missing folder to standard error.
int LevelPruefen(const Optionen& O) {
  std::optional<platform::GameFolder> Ordner;
  try {
    Ordner = platform::GameFolder::Locate(O.Ordner);
  } catch (const platform::Error& e) {
    std::cerr << "zwirk: " << e.what() << '\n';
    return 2;
  }
  const Pruefbericht Bericht = PruefeLevel(*Ordner, O.PruefDatei);
  if (Bericht.Gut()) {
    std::cout << O.PruefDatei << ": " << Bericht.Zusammenfassung << '\n';
    return 0;
  }
  for (const Pruefbefund& Befund : Bericht.Fehler) {
    std::cout << Pruefzeile(O.PruefDatei, Befund) << '\n';
  }
  return 1;
}
