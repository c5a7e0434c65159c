// The editor's properties as a designer reads and changes them: every field
// with its English name beside the file's, the form that changes several
// fields as one step, and the picture chooser that lists only what fits.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "editor/Bildarten.h"
#include "editor/Bildwahl.h"
#include "editor/Feldtitel.h"
#include "editor/Oberflaeche.h"
#include "platform/EditorInput.h"
#include "support/Dateiinhalt.h"
#include "support/Editorfenster.h"
#include "support/Prozess.h"
#include "support/Testspiel.h"

namespace {

namespace fs = std::filesystem;
namespace M = editor::Masse;
using platform::EditorEvent;

const fs::path kSpiel = ZWIRK_GAME_DIR;

// start, obstacle, platform, teleporter destination, teleporter, enemy, goal
const std::string kLevel =
    "7\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,200,1,80,1,0,false,boden,1,\n"
    "2,300,100,120,1,20,1,0,false,lift,2,300,500,100,100,3,0,\n"
    "13,600,140,60,1,100,1,4,false,portal2,\n12,700,140,60,1,100,1,4,false,portal,\n"
    "16,500,300,40,1,40,1,0,false,gegner1,-3,1000000,\n"
    "15,900,160,60,1,120,1,0,false,ziel,\nhimmel\n";

// The editor's window on a level in a scratch folder; Tue runs script lines.
struct Fenster : Editorfenster {
  Fenster() : Editorfenster(kLevel) {}
  // Selects the object on line `Zeile` of the file (2: the first object) by Tab.
  void Waehle(int Zeile) {
    Tue("0 tap esc");
    for (int i = 1; i < Zeile; ++i) Tue("0 tap tab");
  }
  std::size_t Schritte() const { return S->Verlauf().Schritte().size(); }
  // The form's field with the focus.
  std::string Fokus() const {
    const auto& Form = *F->Formularstand();
    return std::string(Form.Eintraege()[Form.Fokus()].F->Name);
  }
  // Tab through the form to the field.
  void Zu(std::string_view Name) {
    for (int i = 0; i < 20 && Fokus() != Name; ++i) Tue("0 tap tab");
    ASSERT_EQ(Fokus(), Name);
  }
  // A click on the text drawn in the window, as a designer clicks what they
  // read: the one drawn last, over the others.
  void KlickeAuf(const std::string& Text) {
    const auto Texte = F->Bild().texts;
    const auto T = std::find_if(Texte.rbegin(), Texte.rend(),
                                [&](const platform::ScreenText& T) { return T.text == Text; });
    if (T == Texte.rend()) return ADD_FAILURE() << "'" << Text << "' is not drawn";
    Tue("0 click " + std::to_string(T->x + 2) + " " + std::to_string(T->y + 4));
  }
};

TEST(Eigenschaften, EveryFieldShowsItsEnglishNameBesideTheFilesNameAndItsValueFits) {
  for (int Typ = 1; Typ <= editor::kTypen; ++Typ) {
    for (const editor::Feld& F : editor::FelderVon(Typ)) {
      EXPECT_NE(editor::Kurzname(F), F.Name) << "type " << Typ << " has no English name for " << F.Name;
    }
  }
  Fenster W;
  for (const int Zeile : {4, 7}) {  // the platform, the enemy: the longest names beside wide values
    W.Waehle(Zeile);
    std::set<std::string> Namen;
    for (const platform::ScreenText& T : W.F->Bild().texts) {
      if (T.y < M::kFelderY || T.y >= M::kSichtHoehe || T.x < M::kTafelX) continue;
      if (T.x == M::kTafelX + 2) Namen.insert(T.text);
      EXPECT_LE(T.x + 6 * static_cast<int>(T.text.size()), M::kBreite) << T.text;
      EXPECT_GE(T.clipW, 6 * static_cast<int>(T.text.size())) << T.text;
    }
    const int Typ = Zeile == 4 ? 2 : 16;
    EXPECT_EQ(Namen.size(), editor::FelderVon(Typ).size());
    EXPECT_TRUE(Namen.contains(Zeile == 4 ? "left bound (XMin)" : "fly speed (Sprunggeschwindigkeit)"));
  }
}

TEST(Eigenschaften, TheFormChangesSeveralFieldsAsOneStepAndEscLeavesItUnchanged) {
  Fenster W;
  W.Waehle(4);  // the platform
  W.Tue("0 tap return");
  ASSERT_TRUE(W.F->Formularstand().has_value());
  const auto& Form = *W.F->Formularstand();
  ASSERT_EQ(Form.Eintraege().size(), editor::FelderVon(2).size());
  EXPECT_EQ(Form.Eintraege()[1].Text, "300") << "each field is filled in with its value";
  EXPECT_EQ(Form.Eintraege()[10].Text, "300");
  // Shift+Tab from the first field goes round to the last; Tab and a click go on.
  W.Tue("0 down shift\n0 tap tab\n0 up shift");
  EXPECT_EQ(W.Fokus(), "YGeschwindigkeit");
  W.KlickeAuf("left bound (XMin)");
  EXPECT_EQ(W.Fokus(), "XMin");
  W.Tue("0 type 320");
  W.Zu("X");
  W.Tue("0 type 320\n0 tap return");
  EXPECT_FALSE(W.F->Formularstand().has_value());
  EXPECT_EQ(W.O(2).Normalform(), "2,320,100,120,1,20,1,0,false,lift,2,320,500,100,100,3,0,");
  EXPECT_EQ(W.Schritte(), 1u);
  EXPECT_EQ(W.Meldungen.back(), "X = 320, XMin = 320 (one step)");
  W.Tue("0 down ctrl\n0 tap z\n0 up ctrl");
  EXPECT_EQ(W.S->Dokument().Bytes(), kLevel);
  // The window types into the field with the focus: the first character
  // replaces the value it came with, Backspace clears it; then typing goes on.
  W.Tue("0 tap return");
  W.Zu("Y");
  W.F->Getippt() += "7";
  (void)W.F->Bild();
  W.F->Getippt() += "5";
  W.Zu("Hoehe");
  W.F->Getippt().pop_back();
  (void)W.F->Bild();
  W.F->Getippt() += "30";
  W.Zu("XMax");
  W.F->Getippt() += "600";
  W.Tue("0 answer " + W.F->Getippt());  // the window's Return, with what it typed
  EXPECT_EQ(W.O(2).Normalform(), "2,300,75,120,1,30,1,0,false,lift,2,300,600,100,100,3,0,");
  W.Tue("0 down ctrl\n0 tap z\n0 up ctrl");
  // Typed, then left with Esc: nothing changes.
  W.Tue("0 tap return\n0 tap tab\n0 type 5\n0 tap esc");
  EXPECT_FALSE(W.F->Formularstand().has_value());
  EXPECT_EQ(W.S->Dokument().Bytes(), kLevel);
}

TEST(Eigenschaften, TheFormsPictureComesFromTheListAndIsAppliedWithTheRest) {
  Fenster W;
  W.Waehle(3);  // the obstacle
  W.Tue("0 tap return");
  W.Zu("X");
  W.Tue("0 type 10");
  W.KlickeAuf("list...");
  ASSERT_TRUE(W.F->Bildwahlstand().has_value());
  EXPECT_EQ(W.F->Bildwahlstand()->Wahl(), "boden");
  W.Tue("0 type sta\n0 tap return");  // stacheln
  ASSERT_FALSE(W.F->Bildwahlstand().has_value());
  ASSERT_TRUE(W.F->Formularstand().has_value()) << "back in the form";
  EXPECT_EQ(W.Fokus(), "BildName");
  EXPECT_EQ(W.S->Dokument().Bytes(), kLevel) << "nothing is applied before the form's Return";
  W.Tue("0 tap return");
  EXPECT_EQ(W.O(1).Normalform(), "7,10,40,200,1,80,1,0,false,stacheln,1,");
  EXPECT_EQ(W.Schritte(), 1u);
}

TEST(Eigenschaften, TheFormRefusesAWrongValueByItsFieldAndAppliesNothing) {
  struct Fall {
    const char* Feld;
    const char* Wert;
    const char* Meldung;  // the message begins with it, or holds it
  };
  const Fall Faelle[] = {
      {"X", "abc", "left edge x (X): expected a whole number from -2147483648 to 2147483647, not 'abc'"},
      {"X", "", "left edge x (X): expected a whole number"},
      {"Toedlich", "ja", "deadly (Toedlich): expected true or false, not 'ja'"},
      {"BildName", "bo,den", "picture (BildName): expected the name of a picture of bilder/"},
      // What only the level's rules see: still named by its field.
      {"BildName", "fehlt", "(BildName): there is no picture bilder/fehlt.bmp"},
      {"BreiteTeiler", "0", "(BreiteTeiler): the divisor is 0"},
  };
  for (const Fall& C : Faelle) {
    SCOPED_TRACE(C.Feld + std::string("=") + C.Wert);
    Fenster W;
    W.Waehle(3);  // the obstacle
    W.Tue("0 tap return");
    W.Zu("Y");
    W.Tue("0 type 99");  // a good value beside the wrong one
    W.Zu(C.Feld);
    W.Tue("0 type " + std::string(C.Wert) + "\n0 tap return");
    ASSERT_TRUE(W.F->Formularstand().has_value()) << "the form stays open to correct it";
    EXPECT_NE(W.F->Formularstand()->Meldung.find(C.Meldung), std::string::npos)
        << W.F->Formularstand()->Meldung;
    EXPECT_EQ(W.Meldungen.back(), W.F->Formularstand()->Meldung);
    EXPECT_EQ(W.S->Dokument().Bytes(), kLevel);
    EXPECT_EQ(W.Schritte(), 0u);
  }
}

TEST(Eigenschaften, TheFormOfSeveralObjectsLeavesTheirDifferentValuesAlone) {
  Fenster W;
  W.F->Bearbeiter().Waehle({W.O(3).Id, W.O(4).Id});  // the two teleporters
  W.Tue("0 tap return");
  const auto& Form = *W.F->Formularstand();
  EXPECT_EQ(Form.Eintraege()[1].Vorher, editor::Formular::kMehrere);
  EXPECT_EQ(Form.Eintraege()[1].Text, "");
  W.Zu("PaarNr");
  W.Tue("0 type 7\n0 tap return");
  EXPECT_EQ(W.O(3).Normalform(), "13,600,140,60,1,100,1,7,false,portal2,");
  EXPECT_EQ(W.O(4).Normalform(), "12,700,140,60,1,100,1,7,false,portal,");
  EXPECT_EQ(W.Schritte(), 1u);
}

// The pictures of the game folder, as the editor lists bilder/.
std::vector<std::string> Spielbilder() {
  std::vector<std::string> Namen;
  for (const auto& E : fs::directory_iterator(kSpiel / "bilder")) {
    const std::string N = E.path().stem().string();
    if (E.path().extension() == ".bmp" && !N.ends_with("_n")) Namen.push_back(N);
  }
  std::sort(Namen.begin(), Namen.end());
  return Namen;
}

TEST(Eigenschaften, OnlyThePicturesThatFitAFieldAreOffered) {
  const auto Vorhanden = editor::ImSpielordner(platform::GameFolder(kSpiel));
  const auto Alle = Spielbilder();
  struct Fall {
    std::optional<int> Typ;  // none: the background
    std::vector<std::string> Ja, Nein;
  };
  const std::vector<std::string> Spiel = {"info_b", "map_r", "win", "gameover", "spieler",
                                          "spieler_o", "schuss", "heiltrank", "mg_o", "d", "tor_o",
                                          "gegner2_o"};
  const Fall Faelle[] = {
      {7, {"boden", "mauer", "lava", "stacheln", "lift", "fels"}, {"start", "zwirk", "himmel", "tuer"}},
      {2, {"lift", "steg"}, {"ziel"}},
      {12, {"portal", "portal2"}, {"boden", "fahne_n"}},
      {3, {"zwirk", "herz"}, {"mg", "laser", "mini"}},
      {14, {"tuer", "tor"}, {}},
      {17, {"tor"}, {"tuer"}},  // an open door needs NAME_o: only tor has one
      {16, {"gegner1", "gegner2"}, {"boden"}},
      {std::nullopt, {"himmel", "abend", "nacht", "morgen", "regen", "hoehle", "burg", "sturm",
                      "wueste", "schnee"},
       {"boden", "start"}},
  };
  for (const Fall& C : Faelle) {
    SCOPED_TRACE(C.Typ ? "type " + std::to_string(*C.Typ) : "background");
    const auto Liste = editor::PassendeBilder(Alle, C.Typ, Vorhanden);
    const auto Hat = [&](const std::string& N) { return std::count(Liste.begin(), Liste.end(), N) > 0; };
    for (const auto& N : C.Ja) EXPECT_TRUE(Hat(N)) << N;
    for (const auto& N : C.Nein) EXPECT_FALSE(Hat(N)) << N;
    for (const auto& N : Spiel) EXPECT_FALSE(Hat(N)) << N << " is the game's own";
  }
  EXPECT_TRUE(editor::PassendeBilder(Alle, 4, Vorhanden).empty()) << "an mg shows its own picture";
  // A designer's own pictures: any object's (with its mask), the background's;
  // an enemy's only by the names the game moves it by.
  const std::set<std::string> Dateien = {"meinstein.bmp", "meinstein_n.bmp", "meinstein_o.bmp",
                                         "meinstein_o_n.bmp", "gegner1_blau.bmp",
                                         "gegner1_blau_n.bmp", "gegner2_rot.bmp",
                                         "gegner2_rot_n.bmp", "panorama.bmp"};
  const editor::Dateipruefung Eigene = [&](const std::string& R) {
    return R.starts_with("bilder/") && Dateien.contains(R.substr(7));
  };
  const std::vector<std::string> Namen = {"gegner1_blau", "gegner2_rot", "meinstein", "meinstein_o", "panorama"};
  EXPECT_EQ(editor::PassendeBilder(Namen, 7, Eigene), (std::vector<std::string>{"gegner1_blau", "gegner2_rot", "meinstein"}));
  EXPECT_EQ(editor::PassendeBilder(Namen, 17, Eigene), std::vector<std::string>{"meinstein"});
  // A shooter (gegner2...) needs its mirror.
  EXPECT_EQ(editor::PassendeBilder(Namen, 16, Eigene), std::vector<std::string>{"gegner1_blau"});
  EXPECT_EQ(editor::PassendeBilder(Namen, std::nullopt, Eigene),
            (std::vector<std::string>{"gegner1_blau", "gegner2_rot", "meinstein", "panorama"}));
}

TEST(Eigenschaften, TheChoosersFilterAndArrowsKeepAChoiceInSight) {
  editor::Bildwahl W({"boden", "burgboden", "lava", "mauer", "sand"}, "mauer");
  EXPECT_EQ(W.Wahl(), "mauer");
  struct Schritt {
    const char* Filter;
    std::vector<std::string> Gezeigt;
    std::optional<std::string> Wahl;
  };
  const Schritt Schritte[] = {
      {"BODEN", {"boden", "burgboden"}, "boden"},  // an exact match, whatever the case
      {"bo", {"boden", "burgboden"}, "boden"},     // the choice stays
      {"x", {}, std::nullopt},
      {"", {"boden", "burgboden", "lava", "mauer", "sand"}, "boden"},
      {"u", {"burgboden", "mauer"}, "burgboden"},  // the first that starts with it: none; the first
  };
  for (const Schritt& S : Schritte) {
    W.Filtere(S.Filter);
    EXPECT_EQ(W.Gezeigt(), S.Gezeigt) << S.Filter;
    EXPECT_EQ(W.Wahl(), S.Wahl) << S.Filter;
  }
  W.Filtere("");
  W.Bewege(10);
  EXPECT_EQ(W.Wahl(), "sand") << "the arrows stop at the end";
  W.Bewege(-1);
  EXPECT_EQ(W.Wahl(), "mauer");
  // 30 pictures in rows of 7, 4 rows shown: the last one's row is in sight, then the first's.
  std::vector<std::string> Viele;
  for (int i = 0; i < 30; ++i) Viele.push_back("b" + std::to_string(100 + i));
  editor::Bildwahl V(Viele, "b129");
  EXPECT_EQ(V.ErsteReihe(7, 4), 1u);
  V.Waehle(0);
  EXPECT_EQ(V.ErsteReihe(7, 4), 0u);
}

TEST(Eigenschaften, ThePictureChooserSetsAnObjectsPictureOrTheBackgroundAsOneStep) {
  Fenster W;
  W.Waehle(3);  // the obstacle
  W.Tue("0 tap i");
  ASSERT_TRUE(W.F->Bildwahlstand().has_value());
  const auto& Liste = W.F->Bildwahlstand()->Gezeigt();
  EXPECT_EQ(W.F->Bildwahlstand()->Wahl(), "boden") << "the picture it has is chosen first";
  EXPECT_EQ(std::count(Liste.begin(), Liste.end(), "start"), 0);
  W.Tue("0 type LAV\n0 tap return");
  EXPECT_FALSE(W.F->Bildwahlstand().has_value());
  EXPECT_EQ(W.O(1).Text(10), "lava");
  EXPECT_EQ(W.Schritte(), 1u);
  // A click on the picture's property row opens it too; a click chooses, a
  // second one on the chosen picture takes it.
  W.KlickeAuf("picture (BildName)");
  ASSERT_TRUE(W.F->Bildwahlstand().has_value());
  W.KlickeAuf("mauer");
  EXPECT_EQ(W.F->Bildwahlstand()->Wahl(), "mauer");
  EXPECT_EQ(W.O(1).Text(10), "lava");
  W.KlickeAuf("mauer");
  EXPECT_EQ(W.O(1).Text(10), "mauer");
  // Nothing selected: the background; Esc leaves it as it is.
  W.Tue("0 tap esc\n0 tap i\n0 type nach\n0 tap esc");
  EXPECT_EQ(W.S->Dokument().Hintergrund(), "himmel");
  W.Tue("0 tap i\n0 answer nacht");
  EXPECT_EQ(W.S->Dokument().Hintergrund(), "nacht");
  EXPECT_EQ(W.Schritte(), 3u);
}

TEST(Eigenschaften, TheHeadlessEditorTypesIntoTheFormAndTheChooser) {
  EditorEvent E = platform::ParseEditorScript("5 type a b #c", "t").front();
  EXPECT_EQ(E.kind, EditorEvent::Kind::Type);
  EXPECT_EQ(E.text, "a b #c");
  EXPECT_EQ(platform::FormatEditorEvent(E), "5 type a b #c");

  TestSpielordner Ordner;
  Ordner.Datei("Test.txt", kLevel);
  Ordner.Datei("edit.txt",
               "0 tap tab\n0 tap tab\n0 tap return\n0 tap tab\n0 type 20\n0 tap tab\n0 type 400\n"
               "0 tap return\n0 tap i\n0 type lava\n0 tap return\n"
               "0 down ctrl\n0 tap s\n0 up ctrl\n");
  const fs::path Datei = Ordner.Pfad() / "Test.txt";
  const Prozessergebnis Lauf =
      Ausfuehren(ZWIRK_EXE, {"--headless", "--dir", kSpiel.string(), "--edit", Datei.string(),
                             "--input", (Ordner.Pfad() / "edit.txt").string()});
  ASSERT_EQ(Lauf.Status, 0) << Lauf.Fehlerausgabe;
  EXPECT_NE(Lauf.Fehlerausgabe.find("message: X = 20, Y = 400 (one step)"), std::string::npos)
      << Lauf.Fehlerausgabe;
  EXPECT_NE(Dateiinhalt(Datei).find("\n7,20,400,200,1,80,1,0,false,lava,1,\n"), std::string::npos)
      << Dateiinhalt(Datei);
}

}  // namespace
