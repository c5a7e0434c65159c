// The editor's window as a designer uses it: the palette, the property panel,
// the problems and the strip, test runs from the start and from the pointer,
// and leaving with unsaved changes; driven by the editor's script, in-process
// and as the headless editor.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "editor/Felder.h"
#include "editor/Figur.h"
#include "editor/Oberflaeche.h"
#include "editor/Testlauf.h"
#include "editor/Verbindung.h"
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

// start, obstacle, teleporter destination, teleporter, enemy, goal
const std::string kLevel =
    "6\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,200,1,80,1,0,false,boden,1,\n"
    "13,600,140,60,1,100,1,4,false,portal2,\n12,300,140,60,1,100,1,4,false,portal,\n"
    "16,500,200,40,1,40,1,0,false,gegner1,3,2,\n15,900,160,60,1,120,1,0,false,ziel,\nhimmel\n";

std::string Zeile(const std::vector<std::string>& Felder) {
  std::string Text;
  for (const std::string& F : Felder) Text += F + ',';
  return Text;
}

// The middle of the palette's cell for a type, in the window.
std::string Palettenzelle(int Typ) {
  const int X = M::kTafelX + (Typ - 1) % editor::Palette::kSpalten * editor::Palette::kZelle + 20;
  const int Y = M::kPaletteY + (Typ - 1) / editor::Palette::kSpalten * editor::Palette::kZelle + 20;
  return std::to_string(X) + " " + std::to_string(Y);
}

// The middle of the property row of a field, for an object of the type.
std::string Feldzeile(int Typ, std::string_view Name) {
  int Reihe = 0;
  for (const editor::Feld& F : editor::FelderVon(Typ)) {
    if (F.Name == Name) break;
    ++Reihe;
  }
  return std::to_string(M::kTafelX + 60) + " " +
         std::to_string(M::kFelderY + Reihe * platform::kEditorLine + 6);
}

// The headless editor on the level file with the script edit.txt beside it.
Prozessergebnis Bearbeite(const fs::path& Datei) {
  return Ausfuehren(ZWIRK_EXE, {"--headless", "--dir", kSpiel.string(), "--edit", Datei.string(),
                                "--input", (Datei.parent_path() / "edit.txt").string()});
}

// The editor's window on a level in a scratch folder; Tue runs script lines.
struct Fenster : Editorfenster {
  explicit Fenster(const std::string& Level = kLevel) : Editorfenster(Level) {}
};

TEST(Editorfenster, EveryTypeIsPlacedFromThePaletteSavedAndPassesTheCheck) {
  TestSpielordner Ordner;
  Ordner.Datei("Test.txt", kLevel);
  // Each type from its palette cell to the view, on the grid; then saved.
  std::string Skript;
  std::vector<std::string> Erwartet;
  for (int Typ = 1; Typ <= editor::kTypen; ++Typ) {
    const int X = 40 * Typ + 3, Y = 150 + 2 * Typ;  // window pixels, off the grid
    Skript += std::to_string(Typ * 100) + " click " + Palettenzelle(Typ) + "\n";
    Skript += std::to_string(Typ * 100 + 10) + " click " + std::to_string(X) + " " +
              std::to_string(Y) + "\n";
    const int WeltX = (X + 5) / 10 * 10, WeltY = (500 - Y + 5) / 10 * 10;
    // Type, place, size and picture; pair and obstacle numbers are the core's to assign.
    auto Felder = editor::Vorlage(Typ, WeltX, WeltY);
    Felder.resize(10);
    Felder[7] = "";
    Erwartet.push_back(Zeile(Felder));
  }
  Skript += "3000 down ctrl\n3010 tap s\n3020 up ctrl\n";
  Ordner.Datei("edit.txt", Skript);
  const fs::path Datei = Ordner.Pfad() / "Test.txt";
  const Prozessergebnis Lauf = Bearbeite(Datei);
  ASSERT_EQ(Lauf.Status, 0) << Lauf.Fehlerausgabe;
  EXPECT_NE(Lauf.Fehlerausgabe.find("message: saved"), std::string::npos) << Lauf.Fehlerausgabe;
  std::istringstream Gespeichert(Dateiinhalt(Datei));
  std::vector<std::string> Zeilen;
  for (std::string Z; std::getline(Gespeichert, Z);) Zeilen.push_back(Z);
  ASSERT_EQ(Zeilen.size(), 1u + 6 + 18 + 1);
  EXPECT_EQ(Zeilen[0], "24");
  // The new objects come after the level's own lines, in the order they were placed.
  for (std::size_t i = 0; i < Erwartet.size(); ++i) {
    auto Felder = editor::Objekt::AusZeile(Zeilen[7 + i]).Felder;
    Felder.resize(10);
    Felder[7] = "";
    EXPECT_EQ(Zeile(Felder), Erwartet[i]) << Zeilen[7 + i];
  }
  EXPECT_EQ(Zeilen.back(), "himmel");
  const Prozessergebnis Check =
      Ausfuehren(ZWIRK_EXE, {"--check", "--dir", kSpiel.string(), Datei.string()});
  EXPECT_EQ(Check.Status, 0) << Check.Ausgabe;
}

TEST(Editorfenster, RecentlyUsedTypesArePlacedAgainFromTheirRow) {
  Fenster W;
  W.Tue("0 click " + Palettenzelle(11) + "\n1 click 300 300\n2 click " + Palettenzelle(3) +
        "\n3 click 320 300\n4 click " + Palettenzelle(11) + "\n5 click 340 300");
  EXPECT_EQ(W.P->Zuletzt(), (std::deque<int>{11, 3}));
  // The first cell of the row is the type used last.
  W.Tue("0 click " + std::to_string(M::kTafelX + 20) + " " + std::to_string(M::kZuletztY + 20) +
        "\n1 click 400 100");
  ASSERT_EQ(W.S->Dokument().Anzahl(), 10u);
  EXPECT_EQ(W.O(9).Typ(), 11);
  EXPECT_EQ(W.Gewaehlt(), std::vector<int>{11}) << "a placed object is selected";
  // Placing by number at the pointer, with the keyboard.
  W.Tue("0 move 200 100\n1 tap n\n2 answer 15");
  ASSERT_EQ(W.S->Dokument().Anzahl(), 11u);
  EXPECT_EQ(W.O(10).Normalform(), Zeile(editor::Vorlage(15, 200, 400)));
  W.Tue("0 tap n\n1 answer 19");
  EXPECT_EQ(W.S->Dokument().Anzahl(), 11u);
  EXPECT_EQ(W.Meldungen.back(), "no type 19; the types are 1 to 18");
}

TEST(Editorfenster, ThePanelSetsTheFieldsOfOneOrSeveralObjects) {
  Fenster W;
  W.Tue("0 tap tab\n0 tap tab");  // the obstacle
  W.Tue("0 click " + Feldzeile(7, "X"));
  ASSERT_TRUE(W.F->Frage().has_value());
  EXPECT_EQ(*W.F->Frage(), "X (x of the left edge), now 0:") << "the question tells the value";
  W.Tue("0 answer 120");
  EXPECT_EQ(W.O(1).Zahl(2), 120);
  W.Tue("0 click " + Feldzeile(7, "Toedlich"));
  EXPECT_EQ(W.O(1).Text(9), "true") << "a true/false row switches at once";
  // A value the game would reject is refused with the reason.
  W.Tue("0 click " + Feldzeile(7, "Breite") + "\n0 answer wide");
  EXPECT_EQ(W.O(1).Zahl(4), 200);
  EXPECT_FALSE(W.Meldungen.empty());
  // The two teleporters share their pair number: one answer sets both.
  W.Tue("0 tap esc\n0 click 310 400\n0 down shift\n0 click 610 400\n0 up shift");
  ASSERT_EQ(W.Gewaehlt(), (std::vector<int>{5, 4}));
  W.Tue("0 click " + Feldzeile(12, "X"));
  ASSERT_TRUE(W.F->Frage().has_value());
  EXPECT_TRUE(W.F->Frage()->ends_with(", now (several):")) << *W.F->Frage();
  W.Tue("0 cancel\n0 click " + Feldzeile(12, "PaarNr") + "\n0 answer 9");
  EXPECT_EQ(W.O(2).Text(8), "9");
  EXPECT_EQ(W.O(3).Text(8), "9");
  // With the keyboard: E and NAME=VALUE.
  W.Tue("0 tap e\n0 answer Y=300");
  EXPECT_EQ(W.O(2).Zahl(3), 300);
  EXPECT_EQ(W.O(3).Zahl(3), 300);
  // Each answer was one step.
  W.Tue("0 down ctrl\n0 tap z\n0 tap z\n0 tap z\n0 tap z\n0 up ctrl");
  EXPECT_EQ(W.S->Dokument().Bytes(), kLevel);
  // Below the rows, the picture steps through bilder/ and back.
  const std::string Unter = std::to_string(M::kTafelX + 120) + " " +
                            std::to_string(M::kFelderY + 12 * platform::kEditorLine + 20);
  W.Tue("0 tap esc\n0 tap tab\n0 tap tab\n0 click " + Unter);
  const std::string Neu = W.O(1).Text(10);
  EXPECT_NE(Neu, "boden");
  EXPECT_TRUE(fs::exists(kSpiel / "bilder" / (Neu + ".bmp"))) << Neu;
  W.Tue("0 down shift\n0 click " + Unter + "\n0 up shift");
  EXPECT_EQ(W.O(1).Text(10), "boden");
}

TEST(Editorfenster, AHandleResizesAndADragSnapsToEdgesWithAGuide) {
  Fenster W;
  // The start marker (x 100 to 140, y 140 down to 40) has its handle at window (140, 460).
  W.Tue("0 click 110 400");
  ASSERT_EQ(W.F->Bearbeiter().Griff(), (std::pair{140, 460}));
  W.Tue("0 press 141 459\n1 drag 150 450\n2 drag 163 437\n3 release 163 437");
  EXPECT_EQ(W.O(0).Normalform(), "1,100,140,60,1,80,1,0,false,start,") << "the corner on the grid";
  EXPECT_EQ(W.S->Verlauf().Schritte().size(), 1u) << "one drag, one step";
  // Near another object's edge the drag snaps onto it rather than onto the grid:
  // the destination's left edge (600) comes 3 px right of the teleporter's right edge (360).
  W.F->Bearbeiter().SetzeRaster(25);
  W.Tue("0 press 610 400\n1 drag 367 400");
  ASSERT_EQ(W.Gewaehlt(), std::vector<int>{4});
  EXPECT_EQ(W.O(2).Zahl(2), 360);
  const auto& Fuehrungen = W.F->Bearbeiter().Fuehrungen();
  EXPECT_TRUE(std::any_of(Fuehrungen.begin(), Fuehrungen.end(),
                          [](const auto& F) { return F.Senkrecht && F.Wert == 360; }));
  (void)W.F->Bild();  // the guide and the handle draw
  // Far from any edge it is the grid again; with Alt, the pixel.
  W.Tue("0 drag 400 400\n1 release 400 400");
  EXPECT_EQ(W.O(2).Zahl(2), 400);
  EXPECT_TRUE(W.F->Bearbeiter().Fuehrungen().empty());
  W.Tue("0 down alt\n1 press 410 400\n2 drag 368 400\n3 release 368 400\n4 up alt");
  EXPECT_EQ(W.O(2).Zahl(2), 358);
  W.Tue("0 down ctrl\n0 tap z\n0 tap z\n0 tap z\n0 tap z\n0 up ctrl");
  EXPECT_EQ(W.S->Dokument().Bytes(), kLevel);
}

TEST(Editorfenster, APlatformsPathIsDraggedByItsEnds) {
  // A platform at (300, 200), 120 x 20, moving from x 300 to 500 and y 100 to 200.
  const std::string Level =
      "4\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,200,1,80,1,0,false,boden,1,\n"
      "2,300,200,120,1,20,1,0,false,lift,2,300,500,100,200,3,0,\n"
      "15,900,160,60,1,120,1,0,false,ziel,\nhimmel\n";
  Fenster W(Level);
  W.Tue("0 click 350 305");
  ASSERT_EQ(W.Gewaehlt(), std::vector<int>{4});
  const auto Griffe = W.F->Bearbeiter().Bahngriffe();
  ASSERT_TRUE(Griffe.has_value());
  EXPECT_EQ((*Griffe)[0], (std::pair{300, 300})) << "XMin, YMax";
  EXPECT_EQ((*Griffe)[1], (std::pair{620, 420})) << "the far corner at XMax, YMin";
  // The far end to world (663, 63), on the grid (660, 60): XMax 540, YMin 80.
  W.Tue("0 press 621 421\n1 drag 640 430\n2 drag 663 437\n3 release 663 437");
  EXPECT_EQ(W.O(2).Normalform(), "2,300,200,120,1,20,1,0,false,lift,2,300,540,80,200,3,0,");
  // The near end, by single pixels with Alt.
  W.Tue("0 down alt\n1 press 300 300\n2 drag 287 296\n3 release 287 296\n4 up alt");
  EXPECT_EQ(W.O(2).Normalform(), "2,300,200,120,1,20,1,0,false,lift,2,287,540,80,204,3,0,");
  EXPECT_EQ(W.S->Verlauf().Schritte().size(), 2u) << "each drag one step";
  (void)W.F->Bild();
  W.Tue("0 down ctrl\n0 tap z\n0 tap z\n0 up ctrl");
  EXPECT_EQ(W.S->Dokument().Bytes(), Level);
}

TEST(Editorfenster, AProblemOrTheStripLeadsTheViewThere) {
  // A door for key 5 far to the right, with no key for it.
  Fenster W(
      "3\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,200,1,80,1,0,false,boden,1,\n"
      "14,5000,160,40,1,160,1,0,false,tuer,1,\nhimmel\n");
  const auto Probleme = W.S->Probleme();
  ASSERT_FALSE(Probleme.empty());
  std::size_t Reihe = 0;
  while (Reihe < Probleme.size() && Probleme[Reihe].Zeile != 4) ++Reihe;
  ASSERT_LT(Reihe, Probleme.size());
  W.Tue("0 click 20 " + std::to_string(M::kProblemeY + (Reihe + 1) * platform::kEditorLine + 6));
  EXPECT_EQ(W.Gewaehlt(), std::vector<int>{4});
  const editor::Ansicht& Sicht = W.F->Bearbeiter().Sicht();
  EXPECT_LT(Sicht.Links, 5000);
  EXPECT_GT(Sicht.Links + Sicht.Breite, 5040) << "the view shows the door";
  // The strip: its left edge is the level's left, its scale fits the level in.
  W.Tue("0 tap esc\n0 click 0 " + std::to_string(M::kStreifenY + 20));
  EXPECT_LT(Sicht.Links, 0);
  EXPECT_GT(Sicht.Links + Sicht.Breite / Sicht.Zoom, 0) << "the level's left end is in view";
  // F8 walks the problems.
  W.Tue("0 tap f8");
  EXPECT_FALSE(W.Meldungen.empty());
  (void)W.F->Bild();  // the whole window draws with a selection and problems
}

TEST(Editorfenster, ATestRunFromThePointerLeavesTheEditorAsItWas) {
  Fenster W;
  std::vector<editor::Testlauf> Laeufe;
  std::vector<std::string> Spuren;
  W.F->Spielen = [&](const editor::Testlauf& T) {
    Laeufe.push_back(T);
    std::ostringstream Spur;
    auto Ergebnis = editor::SpieleOhneFenster(platform::GameFolder(kSpiel), T, {}, 40, 1, &Spur);
    Spuren.push_back(Spur.str());
    return Ergebnis;
  };
  // A change to undo, a selection, a scrolled view; then Shift+F5 at a pointer.
  W.Tue("0 tap tab\n0 tap tab\n0 tap up\n0 tap esc\n0 tap right\n0 click 600 400\n"
        "0 move 400 250\n0 down shift\n0 tap f5\n0 tap f5");
  ASSERT_EQ(Laeufe.size(), 2u);
  const auto Bytes = W.S->Dokument().Bytes();
  const auto Auswahl = W.F->Bearbeiter().Auswahl();
  const editor::Ansicht Sicht = W.F->Bearbeiter().Sicht();
  EXPECT_EQ(Auswahl.size(), 1u);
  EXPECT_EQ(Sicht.Links, 50);
  EXPECT_TRUE(Laeufe[0].VomZeiger);
  // Nothing to stand on under world (450, 250): the figure's feet at the pointer.
  EXPECT_EQ(Laeufe[0].StartX, 450 - editor::kFigurBreite / 2);
  EXPECT_EQ(Laeufe[0].StartY, 250 + editor::kFigurHoehe);
  EXPECT_EQ(Laeufe[1].Bytes, Bytes) << "F5 plays the document as it is in memory";
  EXPECT_EQ(Dateiinhalt(W.Datei), kLevel) << "a test run writes nothing";
  EXPECT_EQ(W.S->Verlauf().Schritte().size(), 1u);
  EXPECT_TRUE(W.S->Verlauf().KannRueckgaengig());
  // The figure starts where the pointer was, as far from it as from the level's own start.
  const auto Figur = [](const std::string& Spur) {
    const auto J = nlohmann::json::parse(Spur.substr(0, Spur.find('\n')));
    return std::pair{J["Figur"]["X"].get<int>(), J["Figur"]["Y"].get<int>()};
  };
  ASSERT_FALSE(Spuren[0].empty());
  ASSERT_FALSE(Spuren[1].empty());
  const auto [VomZeigerX, VomZeigerY] = Figur(Spuren[0]);
  const auto [VomStartX, VomStartY] = Figur(Spuren[1]);
  EXPECT_EQ(VomZeigerX - VomStartX, Laeufe[0].StartX - 100);
  EXPECT_EQ(VomZeigerY - VomStartY, Laeufe[0].StartY - 140);
  // Undo still takes the change back; Shift, which went up in the game's
  // window, is up for the editor too.
  EXPECT_FALSE(W.F->Bearbeiter().Gehalten(platform::EditorKey::Shift));
  W.Tue("0 down ctrl\n0 tap z\n0 up ctrl");
  EXPECT_EQ(W.S->Dokument().Bytes(), kLevel);
}

TEST(Editorfenster, LeavingWithUnsavedChangesAsksFirst) {
  for (const std::string Antwort : {"cancel", "answer no", "answer yes"}) {
    SCOPED_TRACE(Antwort);
    Fenster W;
    W.Tue("0 tap tab\n0 tap right\n0 close");
    ASSERT_TRUE(W.F->Frage().has_value());
    EXPECT_FALSE(W.F->Beendet());
    W.Tue("0 " + Antwort);
    EXPECT_EQ(W.F->Beendet(), Antwort != "cancel");
    EXPECT_EQ(Dateiinhalt(W.Datei) == kLevel, Antwort != "answer yes");
    EXPECT_EQ(W.S->Ungespeichert(), Antwort != "answer yes");
  }
  Fenster W;
  // Ctrl+Q asks as closing does; Ctrl goes up while the question is open.
  W.Tue("0 tap tab\n0 tap right\n0 down ctrl\n0 tap q\n0 up ctrl");
  ASSERT_TRUE(W.F->Frage().has_value());
  W.Tue("0 cancel\n0 down ctrl\n0 tap z\n0 up ctrl");
  EXPECT_FALSE(W.F->Beendet());
  EXPECT_FALSE(W.F->Bearbeiter().Gehalten(platform::EditorKey::Ctrl));
  W.Tue("0 close");
  EXPECT_TRUE(W.F->Beendet()) << "nothing to ask without changes";
}

TEST(Editorfenster, ARestoredAutosaveIsWhatTheViewShows) {
  Fenster W;
  const auto Boden = [&] { return W.F->Bild().picture.Pixel(50, 380); };  // above the obstacle
  const std::uint32_t Vorher = Boden();
  // The obstacle 100 px up: now it lies under the pixel.
  W.Tue("0 tap tab\n0 tap tab");
  for (int i = 0; i < 10; ++i) W.Tue("0 down shift\n0 tap up\n0 up shift");
  const std::uint32_t Oben = Boden();
  ASSERT_NE(Oben, Vorher);
  // Opened again, the window shows the file until the autosave is restored.
  W.F.reset();
  const editor::Umgebung U = W.S->Ort();
  W.S.emplace(U, W.Datei.string());
  W.F.emplace(*W.S, *W.P);
  ASSERT_TRUE(W.F->Frage().has_value());
  EXPECT_EQ(Boden(), Vorher);
  W.Tue("0 answer yes");
  EXPECT_EQ(Boden(), Oben);
}

TEST(Editorfenster, ARunToTheGoalIsRecordedAsTheLevelsRunAndVerifiesIt) {
  // The goal a short walk to the right of the start.
  TestSpielordner Ordner;
  const std::string Level =
      "3\n1,100,140,40,1,100,1,0,false,start,\n7,-400,40,2000,1,80,1,0,false,boden,1,\n"
      "15,200,160,60,1,120,1,0,false,ziel,\nhimmel\n";
  Ordner.Datei("Kurz.txt", Level);
  Ordner.Datei("edit.txt",
               "0 tap f5\n100 down right\n4000 up right\n4100 tap f5\n4200 tap r\n");
  const fs::path Datei = Ordner.Pfad() / "Kurz.txt";
  const Prozessergebnis Lauf = Bearbeite(Datei);
  ASSERT_EQ(Lauf.Status, 0) << Lauf.Fehlerausgabe;
  EXPECT_NE(Lauf.Fehlerausgabe.find("test run ended: the goal was reached"), std::string::npos)
      << Lauf.Fehlerausgabe;
  EXPECT_NE(Lauf.Ausgabe.find("verified: the recorded run Kurz.run reaches the goal"),
            std::string::npos)
      << Lauf.Ausgabe;
  EXPECT_EQ(Dateiinhalt(Datei), Level);
  const std::string Aufnahme = Dateiinhalt(Ordner.Pfad() / "Kurz.run");
  EXPECT_EQ(Aufnahme.rfind("# level Kurz.txt\n# seed 1\n", 0), 0u) << Aufnahme;
  EXPECT_NE(Aufnahme.find("100 down right\n"), std::string::npos) << Aufnahme;
}

// Two destinations (lines 4, 5), a teleporter leading to the first (line 6), a
// key and a door for key 5 (lines 7, 8). The view shows world x 0 at the
// window's left and world y 500 at its top.
const std::string kTeleLevel =
    "8\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,1000,1,80,1,0,false,boden,1,\n"
    "13,200,300,60,1,100,1,4,false,portal2,\n13,400,300,60,1,100,1,7,false,portal2,\n"
    "12,600,300,60,1,100,1,4,false,portal,\n11,300,100,30,1,20,1,5,false,schluessel,\n"
    "17,700,200,40,1,160,1,5,false,tor,0,\n15,900,160,60,1,120,1,0,false,ziel,\nhimmel\n";

TEST(Editorfenster, TeleportersAreLinkedAndKeyNumbersSetInTheViewAsOneStepEach) {
  TestSpielordner Ordner;
  Ordner.Datei("Tele.txt", kTeleLevel);
  // The teleporter (line 6, middle at window 630, 250) selected, its handle
  // dragged onto the second destination; the key's label (above its corner at
  // 300, 400) clicked and answered; the wheel over the door's label (700, 300).
  // Each undone and redone, then saved.
  Ordner.Datei("edit.txt",
               "100 click 630 250\n110 press 630 250\n120 drag 500 260\n130 release 430 250\n"
               "200 down ctrl\n210 tap z\n220 tap y\n230 up ctrl\n"
               "300 click 310 392\n310 answer 7\n"
               "400 move 710 292\n410 wheel 2\n"
               "500 down ctrl\n510 tap z\n520 tap z\n530 tap y\n540 tap y\n550 tap s\n560 up ctrl\n");
  const fs::path Datei = Ordner.Pfad() / "Tele.txt";
  const Prozessergebnis Lauf = Bearbeite(Datei);
  ASSERT_EQ(Lauf.Status, 0) << Lauf.Fehlerausgabe;
  EXPECT_NE(Lauf.Fehlerausgabe.find(
                "message: the teleporter on line 6 leads to line 5 (pair number 7)"),
            std::string::npos)
      << Lauf.Fehlerausgabe;
  EXPECT_NE(Lauf.Fehlerausgabe.find("message: key number 7"), std::string::npos)
      << Lauf.Fehlerausgabe;
  EXPECT_NE(Lauf.Fehlerausgabe.find("message: saved"), std::string::npos) << Lauf.Fehlerausgabe;
  std::string Erwartet = kTeleLevel;
  for (const auto& [Alt, Neu] : {std::pair<std::string, std::string>{"1,4,false,portal,", "1,7,false,portal,"},
                                 {"1,5,false,schluessel,", "1,7,false,schluessel,"},
                                 {"1,5,false,tor,0,", "1,7,false,tor,0,"}}) {
    Erwartet.replace(Erwartet.find(Alt), Alt.size(), Neu);
  }
  EXPECT_EQ(Dateiinhalt(Datei), Erwartet);
  const Prozessergebnis Check =
      Ausfuehren(ZWIRK_EXE, {"--check", "--dir", kSpiel.string(), Datei.string()});
  EXPECT_EQ(Check.Status, 0) << Check.Ausgabe;
}

TEST(Editorfenster, ALinkTheGameCannotHaveOrThatMovesAnotherIsRefused) {
  const auto D = editor::Leveldokument::Lesen(
      "7\n1,100,140,40,1,100,1,0,false,start,\n13,200,300,60,1,100,1,4,false,portal2,\n"
      "13,400,300,60,1,100,1,7,false,portal2,\n12,600,300,60,1,100,1,4,false,portal,\n"
      "12,700,300,60,1,100,1,7,false,portal,\n12,800,300,60,1,100,1,4,false,portal,\n"
      "15,900,160,60,1,120,1,0,false,ziel,\nhimmel\n");
  const auto Id = [&](int Zeile) { return D[static_cast<std::size_t>(Zeile - 2)].Id; };
  // Either direction of a drag links the later line to the earlier one.
  const auto Tele = editor::Leveldokument::Lesen(kTeleLevel);
  for (const auto& [A, B] : {std::pair{6, 5}, std::pair{5, 6}}) {
    const auto V = editor::Verbindung(Tele, Tele[A - 2].Id, Tele[B - 2].Id);
    ASSERT_TRUE(std::holds_alternative<editor::Teleporterlink>(V)) << std::get<std::string>(V);
    EXPECT_EQ(std::get<editor::Teleporterlink>(V).Quelle, Tele[4].Id);
    EXPECT_EQ(std::get<editor::Teleporterlink>(V).PaarNr, 7);
  }
  const struct {
    int A, B;
    std::string Grund;
  } Faelle[] = {
      {3, 4, "line 4 is a teleporter destination, which leads nowhere"},
      {5, 5, "a teleporter cannot lead to itself"},
      {2, 3, "only teleporters"},
      {5, 3, "line 5 already leads to line 3"},
      {7, 5, "line 7 already leads to line 5"},
      {6, 3, "the teleporter on line 5 has pair number 4 too and stands between them"},
      // Line 5 given pair 7 would take line 6's link away from line 4.
      {5, 4, "this would also change where the teleporter on line 6 leads"},
  };
  for (const auto& F : Faelle) {
    SCOPED_TRACE(std::to_string(F.A) + " to " + std::to_string(F.B));
    const auto V = editor::Verbindung(D, Id(F.A), Id(F.B));
    ASSERT_TRUE(std::holds_alternative<std::string>(V));
    EXPECT_NE(std::get<std::string>(V).find(F.Grund), std::string::npos) << std::get<std::string>(V);
  }
}

TEST(Editorfenster, TheKeyboardLinksTeleportersAndSetsKeyNumbers) {
  Fenster W(kTeleLevel);
  // L with the teleporter and the second destination selected.
  W.Tue("0 click 630 250\n0 down shift\n0 click 430 250\n0 up shift\n0 tap l");
  EXPECT_EQ(W.O(4).Text(8), "7");
  W.Tue("0 tap esc\n0 tap l");
  EXPECT_EQ(W.Meldungen.back(), "select two teleporters (Shift+click) to link them");
  // K for the key and the door together: one answer, one step.
  const auto Schritte = W.S->Verlauf().Schritte().size();
  W.Tue("0 click 310 410\n0 down shift\n0 click 710 350\n0 up shift\n0 tap k");
  ASSERT_TRUE(W.F->Frage().has_value());
  EXPECT_EQ(*W.F->Frage(), "key number? (now 5)");
  W.Tue("0 answer 3");
  EXPECT_EQ(W.O(5).Text(8), "3");
  EXPECT_EQ(W.O(6).Text(8), "3");
  EXPECT_EQ(W.S->Verlauf().Schritte().size(), Schritte + 1);
  W.Tue("0 answer x\n0 tap k\n0 answer many");
  EXPECT_EQ(W.O(5).Text(8), "3") << "a number the game cannot read is refused";
  // A door for key 5 keeps its number and says how to choose one.
  Fenster T("3\n1,100,140,40,1,100,1,0,false,start,\n14,300,200,40,1,160,1,0,false,tuer,0,\n"
            "15,900,160,60,1,120,1,0,false,ziel,\nhimmel\n");
  T.Tue("0 move 305 292\n0 wheel 1");
  EXPECT_NE(T.Meldungen.back().find("(Typ=17)"), std::string::npos);
  EXPECT_EQ(T.S->Verlauf().Schritte().size(), 0u);
}

TEST(Editorfenster, TheChosenTypeFollowsThePointerOnTheGridUntilPlacedOrCancelled) {
  Fenster W;
  const auto Pixel = [&](int X, int Y) { return W.F->Bild().picture.Pixel(X, Y); };
  // A goal (60 x 120) at the pointer (333, 277): world (330, 220) on the grid,
  // so the window's (330, 280) to (390, 400).
  const std::uint32_t Leer = Pixel(360, 340), Ecke = Pixel(329, 279);
  W.Tue("0 click " + Palettenzelle(15) + "\n0 move 333 277");
  const platform::Bitmap& Ziel = W.P->Gross(15);
  ASSERT_EQ(Ziel.Width(), 60);
  EXPECT_EQ(Pixel(360, 340), Ziel.Pixel(30, 60)) << "the goal's picture at the pointer";
  EXPECT_EQ(Pixel(329, 279), 0xFFD200u) << "its frame";
  EXPECT_NE(Pixel(329, 279), Ecke);
  EXPECT_NE(Ziel.Pixel(30, 60), Leer) << "the test sees the picture, not the view";
  // Esc cancels: nothing placed, nothing to save, the view as before.
  W.Tue("0 tap esc");
  EXPECT_EQ(Pixel(360, 340), Leer);
  W.Tue("0 click 333 277");
  EXPECT_EQ(W.S->Dokument().Bytes(), kLevel);
  EXPECT_FALSE(W.S->Ungespeichert());
  // With the keyboard: P and the type, the arrows move it a grid step, Return places it.
  W.Tue("0 move 333 277\n0 tap p\n0 answer 15\n0 tap right\n0 tap right\n0 tap down\n0 tap return");
  ASSERT_EQ(W.S->Dokument().Anzahl(), 7u);
  EXPECT_EQ(W.O(6).Normalform(), Zeile(editor::Vorlage(15, 350, 210)));
  W.Tue("0 tap return");
  EXPECT_EQ(W.S->Dokument().Anzahl(), 7u) << "placed once";
}

// The share of the strip's pixels that show the panels' ground instead of the level.
double Leerer_Anteil(const platform::Bitmap& Bild) {
  int Leer = 0;
  for (int Y = M::kStreifenY; Y < M::kStreifenY + M::kStreifenHoehe; ++Y) {
    for (int X = 0; X < M::kBreite; ++X) Leer += Bild.Pixel(X, Y) == 0x202428u;
  }
  return static_cast<double>(Leer) / (M::kBreite * M::kStreifenHoehe);
}

TEST(Editorfenster, TheStripIsFilledByAWideAndATallLevel) {
  // Ground 6000 px long; a tower of ground 3000 px high.
  Fenster Breit("3\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,6000,1,80,1,0,false,boden,1,\n"
                "15,5900,160,60,1,120,1,0,false,ziel,\nhimmel\n");
  Fenster Hoch("4\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,400,1,80,1,0,false,boden,1,\n"
               "7,300,3000,80,1,2960,1,0,false,boden,2,\n15,200,160,60,1,120,1,0,false,ziel,\n"
               "himmel\n");
  for (Fenster* W : {&Breit, &Hoch}) {
    const platform::Bitmap Bild = W->F->Bild().picture;
    EXPECT_EQ(Leerer_Anteil(Bild), 0.0);
    // The view's white rectangle is on it.
    int Weiss = 0;
    for (int X = 0; X < M::kBreite; ++X) Weiss += Bild.Pixel(X, M::kStreifenY) == 0xFFFFFFu;
    EXPECT_GT(Weiss, 10);
  }
  // The wide level's whole length is across the strip: its ends take the view to the level's ends.
  const editor::Ansicht& Sicht = Breit.F->Bearbeiter().Sicht();
  const auto Mitte = [&] { return Sicht.Links + Sicht.Breite / 2.0 / Sicht.Zoom; };
  Breit.Tue("0 click 1058 " + std::to_string(M::kStreifenY + 30));
  EXPECT_GT(Mitte(), 5950);
  Breit.Tue("0 click 1 " + std::to_string(M::kStreifenY + 30));
  EXPECT_LT(Mitte(), 50);
  // The tall level fills the strip's width and shows the height around the view:
  // a click at the strip's top takes the view up, its bottom down.
  const editor::Ansicht& Turm = Hoch.F->Bearbeiter().Sicht();
  const double Vorher = Turm.Oben;
  Hoch.Tue("0 click 100 " + std::to_string(M::kStreifenY));
  EXPECT_GT(Turm.Oben, Vorher);
  const double Oben = Turm.Oben;
  (void)Hoch.F->Bild();
  Hoch.Tue("0 click 100 " + std::to_string(M::kStreifenY + M::kStreifenHoehe - 1));
  EXPECT_LT(Turm.Oben, Oben);
}

// What a designer's first level showed.

TEST(Editorfenster, HoldingF5SwitchesOnce) {
  Fenster W;
  int Laeufe = 0;
  W.F->Spielen = [&](const editor::Testlauf&) {
    ++Laeufe;
    return editor::Testergebnis{};
  };
  // The held key repeats its going down; after the run it is still down.
  W.Tue("0 down f5\n1 down f5\n2 down f5\n3 up f5");
  EXPECT_EQ(Laeufe, 1);
  W.Tue("4 down f5\n5 up f5\n6 tap f5\n7 tap f5");
  EXPECT_EQ(Laeufe, 4);
}

TEST(Editorfenster, ARunFromThePointerStandsOnTheGroundUnderIt) {
  // The obstacle: x 0 to 200, its top at y 40.
  const editor::Leveldokument D = editor::Leveldokument::Lesen(kLevel);
  const struct {
    int X, Y;
    int FuesseY;
  } Faelle[] = {
      {100, 0, 40},     // inside the obstacle: on it
      {100, 300, 40},   // above it: on it
      {450, 250, 250},  // nothing below: where the pointer is
  };
  for (const auto& F : Faelle) {
    EXPECT_EQ(editor::StartBei(D, F.X, F.Y),
              (std::pair{F.X - editor::kFigurBreite / 2, F.FuesseY + editor::kFigurHoehe}))
        << F.X << ", " << F.Y;
  }
}

TEST(Editorfenster, DraggedPastTheOtherEndAPathsBoundsAndASizeStayInOrder) {
  // A platform at (300, 200), 120 x 20, moving from x 300 to 500 and y 100 to 200.
  const std::string Level =
      "4\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,200,1,80,1,0,false,boden,1,\n"
      "2,300,200,120,1,20,1,0,false,lift,2,300,500,100,200,3,0,\n"
      "15,900,160,60,1,120,1,0,false,ziel,\nhimmel\n";
  const struct {
    std::string Ziehen;
    std::string Zeile;
  } Faelle[] = {
      // The near end (XMin, YMax) to world (700, 50), past the far one (500, 100).
      {"0 click 350 305\n1 press 300 300\n2 drag 500 400\n3 drag 700 450\n4 release 700 450",
       "2,300,200,120,1,20,1,0,false,lift,2,500,700,50,100,3,0,"},
      // The far end back past the near one.
      {"0 click 350 305\n1 press 620 420\n2 drag 200 300\n3 release 200 300",
       "2,300,200,120,1,20,1,0,false,lift,2,80,300,200,220,3,0,"},
      // The resize handle dragged up past the top and left past the left edge.
      {"0 click 350 305\n1 press 420 320\n2 drag 430 100\n3 release 430 100",
       "2,300,200,130,1,10,1,0,false,lift,2,300,500,100,200,3,0,"},
      {"0 click 350 305\n1 press 420 320\n2 drag 100 330\n3 release 100 330",
       "2,300,200,10,1,30,1,0,false,lift,2,300,500,100,200,3,0,"},
  };
  for (const auto& F : Faelle) {
    SCOPED_TRACE(F.Ziehen);
    Fenster W(Level);
    W.Tue(F.Ziehen);
    EXPECT_EQ(W.O(2).Normalform(), F.Zeile);
    EXPECT_EQ(W.S->Verlauf().Schritte().size(), 1u);
  }
}

TEST(Editorfenster, TheStripShowsTheRowsThatHoldObjects) {
  // A long, low level: everything between y -40 and 160, far below the play field's top.
  Fenster W("3\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,3000,1,80,1,0,false,boden,1,\n"
            "15,2900,160,60,1,120,1,0,false,ziel,\nhimmel\n");
  (void)W.F->Bild();
  // The strip's middle row is among the objects: a click there shows them.
  W.Tue("0 click 500 " + std::to_string(M::kStreifenY + M::kStreifenHoehe / 2));
  const editor::Ansicht& Sicht = W.F->Bearbeiter().Sicht();
  const double Mitte = Sicht.Oben - Sicht.Hoehe / 2.0 / Sicht.Zoom;
  EXPECT_GE(Mitte, -40);
  EXPECT_LE(Mitte, 160);
}

TEST(Editorfenster, LabelsFitMessagesSpeakPlainlyAndThePointerIsInTheWorldOnlyOverTheView) {
  Fenster W;
  W.Tue("0 click 510 310");  // the enemy, with the longest field names
  ASSERT_EQ(W.Gewaehlt(), std::vector<int>{6});
  int Namen = 0;
  for (const platform::ScreenText& T : W.F->Bild().texts) {
    if (T.x != M::kTafelX + 2 || T.y < M::kFelderY) continue;
    ++Namen;
    EXPECT_GE(T.clipW, 6 * static_cast<int>(T.text.size())) << T.text;
  }
  EXPECT_EQ(Namen, static_cast<int>(editor::FelderVon(16).size()));
  // "an obstacle", "an enemy"
  W.Tue("0 click " + Palettenzelle(7) + "\n1 click 300 100\n2 click " + Palettenzelle(16) +
        "\n3 click 400 100");
  ASSERT_GE(W.Meldungen.size(), 4u);
  EXPECT_EQ(W.Meldungen[0], "click in the view to place an obstacle; Esc cancels");
  EXPECT_EQ(W.Meldungen[1], "placed an obstacle at 300, 400");
  EXPECT_EQ(W.Meldungen[3], "placed an enemy at 400, 400");
  // The status line's world place only while the pointer is over the view.
  const auto Stand = [&] {
    for (const platform::ScreenText& T : W.F->Bild().texts) {
      if (T.text.find("zoom") != std::string::npos) return T.text;
    }
    return std::string();
  };
  W.Tue("0 move 300 200");
  EXPECT_NE(Stand().find("x 300, y 300"), std::string::npos) << Stand();
  W.Tue("0 move 900 100");
  EXPECT_EQ(Stand().find("x "), std::string::npos) << Stand();
  // A tooltip for the palette's types and the property rows; a value to set is filled in.
  W.Tue("0 move " + Palettenzelle(7));
  ASSERT_TRUE(W.F->Tipp().has_value());
  EXPECT_EQ(W.F->Tipp()->rfind("type 7, obstacle: ground, walls", 0), 0u) << *W.F->Tipp();
  W.Tue("0 click 510 310\n0 move " + Feldzeile(16, "Laufgeschwindigkeit"));
  ASSERT_TRUE(W.F->Tipp().has_value());
  EXPECT_EQ(*W.F->Tipp(), "Laufgeschwindigkeit (field 11): walking speed; a click sets it");
  W.Tue("0 click " + Feldzeile(16, "X"));
  EXPECT_EQ(W.F->Getippt(), "500");
}

TEST(Editorfenster, ABoxIsFilledWithCopiesOfThePieceAtItsOwnSizeAsOneStep) {
  Fenster W;
  // The palette's obstacle (200 x 80) across world x 100 to 500: two of them.
  W.Tue("0 click " + Palettenzelle(7) + "\n1 tap f\n2 press 103 100\n3 drag 300 120\n"
        "4 release 497 100");
  ASSERT_EQ(W.S->Dokument().Anzahl(), 8u);
  EXPECT_EQ(W.O(6).Normalform(), "7,100,400,200,1,80,1,0,false,boden,5,");
  EXPECT_EQ(W.O(7).Normalform(), "7,300,400,200,1,80,1,0,false,boden,6,");
  EXPECT_EQ(W.Gewaehlt(), (std::vector<int>{8, 9}));
  EXPECT_EQ(W.S->Verlauf().Schritte().size(), 1u);
  // The selected start marker (40 x 100) over a box 120 wide and 190 high: three by two.
  W.Tue("0 click 110 400\n1 tap f\n2 press 600 100\n3 drag 719 290");
  EXPECT_TRUE(W.F->Fuellbox().has_value()) << "the box shows while it is dragged";
  (void)W.F->Bild();
  W.Tue("4 release 719 290");
  ASSERT_EQ(W.S->Dokument().Anzahl(), 14u);
  EXPECT_EQ(W.O(8).Normalform(), "1,600,400,40,1,100,1,0,false,start,");
  EXPECT_EQ(W.O(13).Normalform(), "1,680,300,40,1,100,1,0,false,start,");
  W.Tue("0 down ctrl\n0 tap z\n0 tap z\n0 up ctrl");
  EXPECT_EQ(W.S->Dokument().Bytes(), kLevel);
  // Nothing to fill with: F says what it needs; Esc leaves the fill.
  W.Tue("0 tap esc\n1 tap f");
  EXPECT_EQ(W.Meldungen.back().rfind("choose a type in the palette", 0), 0u) << W.Meldungen.back();
  W.Tue("0 click 110 400\n1 tap f\n2 tap esc\n3 click 600 100");
  EXPECT_EQ(W.S->Dokument().Bytes(), kLevel);
}

TEST(Editorfenster, YesOrNoIsAKeyOrAClickAndTheRecoverySaysHowOldTheAutosaveIs) {
  const auto Knopf = [](std::size_t i) {
    const auto K = editor::Oberflaeche::Knoepfe()[i];
    return std::to_string(K[0] + 5) + " " + std::to_string(K[1] + 5);
  };
  for (const std::string& Antwort :
       std::vector<std::string>{"tap n", "tap y", "click " + Knopf(1), "click " + Knopf(0)}) {
    SCOPED_TRACE(Antwort);
    Fenster W;
    W.Tue("0 tap tab\n0 tap right\n0 close");
    ASSERT_TRUE(W.F->JaNein());
    W.Tue("0 " + Antwort);
    EXPECT_TRUE(W.F->Beendet());
    const bool Ja = Antwort == "tap y" || Antwort == "click " + Knopf(0);
    EXPECT_EQ(Dateiinhalt(W.Datei) == kLevel, !Ja);
  }
  // The autosave of a change, written two hours after the file.
  Fenster W;
  W.Tue("0 tap tab\n0 tap right");
  const std::string Geaendert = W.S->Dokument().Bytes();
  const auto Jetzt = fs::file_time_type::clock::now();
  fs::last_write_time(W.Datei, Jetzt - std::chrono::hours(3));
  fs::last_write_time(*W.S->Sicherungspfad(), Jetzt - std::chrono::minutes(125));
  W.F.reset();
  const editor::Umgebung U = W.S->Ort();
  W.S.emplace(U, W.Datei.string());
  W.F.emplace(*W.S, *W.P);
  ASSERT_TRUE(W.F->Frage().has_value());
  EXPECT_NE(W.F->Frage()->find("(2 hours old)"), std::string::npos) << *W.F->Frage();
  EXPECT_TRUE(W.F->JaNein());
  (void)W.F->Bild();
  W.Tue("0 tap tab\n0 tap y");
  EXPECT_FALSE(W.F->Frage().has_value());
  EXPECT_EQ(W.S->Dokument().Bytes(), Geaendert);
}

TEST(Editorfenster, TheJumpShownIsTheGamesJump) {
  // The game: the figure stands on the ground and jumps once.
  editor::Testlauf T;
  T.Name = "Test.txt";
  T.Bytes = kLevel;
  std::ostringstream Spur;
  editor::SpieleOhneFenster(
      platform::GameFolder(kSpiel), T,
      editor::Spieleingaben(platform::ParseEditorScript("1000 down space\n1100 up space\n", "t"), 0),
      4000, 1, &Spur);
  std::vector<int> Ys;
  std::istringstream Zeilen(Spur.str());
  for (std::string Z; std::getline(Zeilen, Z);) {
    Ys.push_back(nlohmann::json::parse(Z)["Figur"]["Y"].get<int>());
  }
  // The figure first falls from the start marker onto the ground and rests there.
  std::size_t i = 1;
  while (i < Ys.size() && Ys[i] != Ys[i - 1]) ++i;
  ASSERT_LT(i, Ys.size());
  const int Ruhe = Ys[i];
  std::vector<int> Hoehen;  // above the rest, tick by tick, from the jump to the landing
  for (; i < Ys.size(); ++i) {
    if (Ys[i] > Ruhe || !Hoehen.empty()) Hoehen.push_back(Ys[i] - Ruhe);
    if (!Hoehen.empty() && Ys[i] <= Ruhe) break;
  }
  ASSERT_GT(Hoehen.size(), 10u);
  // The editor's jump from the same ground, tick by tick.
  const auto Bahn = editor::Sprungbahn(Ruhe - editor::kFigurHoehe);
  ASSERT_GT(Bahn.size(), Hoehen.size());
  for (std::size_t i = 0; i + 1 < Hoehen.size(); ++i) EXPECT_EQ(Bahn[i + 1].second, Hoehen[i]) << i;
  const editor::Reichweite R = editor::Sprungweite(Bahn);
  EXPECT_EQ(R.Hoehe, *std::max_element(Hoehen.begin(), Hoehen.end()));
  EXPECT_EQ(R.Weite, 10 * static_cast<int>(Hoehen.size()));
  // J shows it at the pointer, with its figures.
  Fenster W;
  W.Tue("0 move 100 300\n1 tap j");
  ASSERT_TRUE(W.F->ReichweiteAn());
  const auto Bild = W.F->Bild();
  EXPECT_TRUE(std::any_of(Bild.texts.begin(), Bild.texts.end(), [&](const auto& Text) {
    return Text.text == "jump: " + std::to_string(R.Hoehe) + " px up, " + std::to_string(R.Weite) +
                            " px across";
  }));
}

TEST(Editorfenster, ZShowsTheWholeLevelAndBChangesTheBackground) {
  Fenster W("3\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,6000,1,80,1,0,false,boden,1,\n"
            "15,5900,160,60,1,120,1,0,false,ziel,\nhimmel\n");
  W.Tue("0 tap z");
  const editor::Ansicht& Sicht = W.F->Bearbeiter().Sicht();
  EXPECT_LE(Sicht.Links, 0);
  EXPECT_GE(Sicht.Links + Sicht.Breite / Sicht.Zoom, 6000);
  EXPECT_GE(Sicht.Oben, 160);
  EXPECT_LE(Sicht.Oben - Sicht.Hoehe / Sicht.Zoom, -40);
  const double Weit = Sicht.Zoom;
  W.Tue("0 tap minus");
  EXPECT_LE(Sicht.Zoom, Weit) << "minus goes no nearer";
  (void)W.F->Bild();
  W.Tue("0 tap b");
  const std::string Neu = W.S->Dokument().Hintergrund();
  EXPECT_NE(Neu, "himmel");
  EXPECT_TRUE(fs::exists(kSpiel / "bilder" / (Neu + ".bmp"))) << Neu;
  W.Tue("0 down shift\n0 tap b\n0 up shift");
  EXPECT_EQ(W.S->Dokument().Hintergrund(), "himmel");
}

}  // namespace
