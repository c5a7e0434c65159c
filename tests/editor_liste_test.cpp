// The editor's lists: the objects in file order found by typing and selected,
// and other levels opened or made in the same window, asking first about
// unsaved changes, with the autosave and its recovery as at the editor's start.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "editor/Auswahlliste.h"
#include "editor/Leveldateien.h"
#include "editor/Objektliste.h"
#include "editor/Oberflaeche.h"
#include "platform/EditorInput.h"
#include "platform/Error.h"
#include "support/Dateiinhalt.h"
#include "support/Editorfenster.h"
#include "support/Prozess.h"
#include "support/Testspiel.h"

namespace {

namespace fs = std::filesystem;
using platform::EditorKey;

const fs::path kSpiel = ZWIRK_GAME_DIR;

// start, ground, key 3, door for key 3, teleporter pair 4 (both ends), goal
const std::string kLevel =
    "7\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,200,1,80,1,0,false,boden,1,\n"
    "11,300,100,30,1,20,1,3,false,schluessel,\n17,400,200,40,1,160,1,3,false,tor,0,\n"
    "13,600,140,60,1,100,1,4,false,portal2,\n12,700,140,60,1,100,1,4,false,portal,\n"
    "15,900,160,60,1,120,1,0,false,ziel,\nhimmel\n";

const std::string kAnderer =
    "3\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,500,1,80,1,0,false,boden,1,\n"
    "15,400,160,60,1,120,1,0,false,ziel,\nhimmel\n";

// A level of `N` points in a row behind a start, ground and a goal.
std::string Reihe(int N) {
  std::string Text = std::to_string(N + 3) +
                     "\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,9000,1,80,1,0,false,boden,1,\n";
  for (int i = 0; i < N; ++i) {
    Text += "3," + std::to_string(200 + 100 * i) + ",100,30,1,30,1,10,false,zwirk,\n";
  }
  return Text + "15,9000,160,60,1,120,1,0,false,ziel,\nhimmel\n";
}

// The editor's window on Test.txt in a scratch folder beside Anderer.txt and a
// file that is no level.
struct Fenster : Editorfenster {
  explicit Fenster(const std::string& Level = kLevel)
      : Editorfenster(Level, {{"Anderer.txt", kAnderer}, {"notiz.txt", "not a level\n"}}) {}
  // The names the open list shows, in order.
  std::vector<std::string> Gezeigt() const {
    std::vector<std::string> Namen;
    const editor::Auswahlliste* L = F->Liste();
    if (L == nullptr) return Namen;
    for (const std::size_t I : L->Treffer()) Namen.push_back(L->Eintraege()[I].Name);
    return Namen;
  }
};

TEST(Auswahlliste, TypedWordsNarrowTheListAndTheCursorStaysOnWhatIsShown) {
  std::vector<editor::Auswahlliste::Eintrag> Eintraege;
  for (int i = 1; i <= 12; ++i) {
    Eintraege.push_back({{std::to_string(i)}, std::to_string(i) + (i % 2 ? " Red key" : " blue door"),
                         std::to_string(i)});
  }
  editor::Auswahlliste L(Eintraege, 4);
  struct Fall {
    std::string Filter;
    std::vector<std::size_t> Treffer;
    std::size_t Cursor;
  };
  for (const Fall& F : std::vector<Fall>{
           {"", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0},
           {"RED", {0, 2, 4, 6, 8, 10}, 0},
           {"key 1", {0, 10}, 0},        // every word, in any place
           {"door 1", {9, 11}, 0},
           {"7", {6}, 0},
           {"1", {0, 9, 10, 11}, 0},     // the entry named 1 is the first anyway
           {"11", {10}, 0},
           {"12 ", {11}, 0},
           {"10", {9}, 0},
           {"green", {}, 0},
       }) {
    SCOPED_TRACE(F.Filter);
    L.Filtere(F.Filter);
    EXPECT_EQ(L.Treffer(), F.Treffer);
    EXPECT_EQ(L.Cursor(), F.Cursor);
    EXPECT_EQ(L.Gewaehlt().has_value(), !F.Treffer.empty());
  }
  editor::Auswahlliste Namen(
      {{{"a"}, "x 12", "a"}, {{"b"}, "x 12", "b"}, {{"12"}, "x 12", "12"}}, 4);
  Namen.Filtere("12");
  EXPECT_EQ(Namen.Gewaehlt(), 2u) << "the cursor goes to the entry named as typed";

  // The cursor stops at the ends; the rows shown follow it a page at a time.
  L.Filtere("");
  EXPECT_TRUE(L.Taste(EditorKey::Up));
  EXPECT_EQ(L.Cursor(), 0u);
  L.Taste(EditorKey::PageDown);
  EXPECT_EQ(L.Cursor(), 4u);
  EXPECT_EQ(L.Oben(), 1u);
  L.Taste(EditorKey::End);
  EXPECT_EQ(L.Cursor(), 11u);
  EXPECT_EQ(L.Oben(), 8u);
  L.Taste(EditorKey::Down);
  EXPECT_EQ(L.Cursor(), 11u);
  EXPECT_TRUE(L.Setze(1));
  EXPECT_EQ(L.Gewaehlt(), 9u);
  EXPECT_FALSE(L.Setze(4)) << "below the rows shown";
  L.Taste(EditorKey::Home);
  EXPECT_EQ(L.Oben(), 0u);
  EXPECT_FALSE(L.Taste(EditorKey::Left));
}

TEST(Objektliste, EveryObjectInFileOrderWithWhatTellsItFromOthers) {
  const auto D = editor::Leveldokument::Lesen(kLevel);
  const auto Zeilen = editor::Objektzeilen(D);
  ASSERT_EQ(Zeilen.size(), 7u);
  using V = std::vector<std::string>;
  EXPECT_EQ(Zeilen[0].Spalten, (V{"1", "line 2", "start marker", "x 100", "y 140", "start"}));
  EXPECT_EQ(Zeilen[2].Spalten, (V{"3", "line 4", "key", "x 300", "y 100", "key 3  schluessel"}));
  EXPECT_EQ(Zeilen[3].Spalten, (V{"4", "line 5", "door", "x 400", "y 200", "for key 3  tor"}));
  EXPECT_EQ(Zeilen[5].Spalten[5], "pair 4  portal");
  const auto Munition = editor::Objektzeilen(
      editor::Leveldokument::Lesen("1\n8,10,20,30,1,20,1,20,false,mg,\nhimmel\n"));
  EXPECT_EQ(Munition.at(0).Spalten[5], "for mg");
  // Typing finds them by type name, picture, number; "key 3" finds the key and its door.
  editor::Auswahlliste L(Zeilen);
  for (const auto& [Text, Namen] : std::vector<std::pair<std::string, V>>{
           {"teleporter", {"5", "6"}}, {"portal", {"5", "6"}}, {"key 3", {"3", "4"}},
           {"pair 4", {"5", "6"}}, {"boden", {"2"}}, {"GOAL", {"7"}}}) {
    SCOPED_TRACE(Text);
    L.Filtere(Text);
    V Gefunden;
    for (const auto I : L.Treffer()) Gefunden.push_back(Zeilen[I].Name);
    EXPECT_EQ(Gefunden, Namen);
  }
}

TEST(Objektliste, OTypingAndReturnSelectObject51AndShowIt) {
  Fenster W(Reihe(60));
  W.Tue("0 tap o");
  ASSERT_NE(W.F->Liste(), nullptr);
  EXPECT_EQ(W.Gezeigt().size(), 63u);
  // Typed as keys, as the headless editor's script does.
  W.Tue("0 tap 5\n0 tap 1\n0 tap return");
  EXPECT_EQ(W.F->Liste(), nullptr);
  EXPECT_EQ(W.Gewaehlt(), (std::vector<int>{52}));
  const auto K = editor::KastenVon(W.S->Dokument()[50]);
  const auto& A = W.F->Bearbeiter().Sicht();
  EXPECT_TRUE(A.Zeigt(static_cast<int>(A.FensterXVon(K->X)), static_cast<int>(A.FensterYVon(K->Y))))
      << "object 51 is in view";

  // Opened again, the cursor is on the selection; the arrows and a page move
  // it, Return selects; the answer of the window's typing does the same.
  W.Tue("0 tap o\n0 tap pageup\n0 tap down\n0 tap return");
  EXPECT_EQ(W.Gewaehlt(), (std::vector<int>{52 - 30 + 1}));
  W.Tue("0 tap o\n0 answer goal");
  EXPECT_EQ(W.Gewaehlt(), (std::vector<int>{64}));
  // Esc, a cancel and a click outside close it as it was.
  for (const std::string Zu : {"0 tap esc", "0 cancel", "0 click 790 490"}) {
    SCOPED_TRACE(Zu);
    W.Tue("0 tap o\n0 tap z\n0 tap w\n0 tap i\n0 tap r\n0 tap k\n0 tap backspace");
    EXPECT_EQ(W.F->Liste()->Filter(), "zwir");
    W.Tue(Zu);
    EXPECT_EQ(W.F->Liste(), nullptr);
    EXPECT_EQ(W.Gewaehlt(), (std::vector<int>{64}));
  }
  // Nothing matches: Return selects nothing and the list stays.
  W.Tue("0 tap o\n0 answer lava");
  EXPECT_NE(W.F->Liste(), nullptr);
  EXPECT_EQ(W.Gewaehlt(), (std::vector<int>{64}));
  W.Tue("0 tap esc");
  // While the list is open, the editor's keys do nothing to the level.
  W.Tue("0 tap o\n0 tap delete\n0 down ctrl\n0 tap z\n0 up ctrl\n0 tap esc");
  EXPECT_EQ(W.S->Dokument().Anzahl(), 63u);
  EXPECT_FALSE(W.S->Ungespeichert());
}

TEST(Objektliste, AClickOnARowSelectsItsObjectAndTheListIsDrawn) {
  Fenster W;
  W.Tue("0 tap o");
  const auto Vorher = W.F->Bild();
  const auto Leer = [&] {
    W.Tue("0 tap esc");
    return W.F->Bild();
  }();
  W.Tue("0 tap o\n0 tap p\n0 tap o\n0 tap r\n0 tap t");
  EXPECT_EQ(W.Gezeigt(), (std::vector<std::string>{"5", "6"}));
  const auto Gefiltert = W.F->Bild();
  const auto Hat = [](const platform::EditorScreen& B, const std::string& Text) {
    return std::any_of(B.texts.begin(), B.texts.end(),
                       [&](const platform::ScreenText& T) { return T.text == Text; });
  };
  EXPECT_TRUE(Hat(Vorher, "Objects in file order (7)"));
  EXPECT_TRUE(Hat(Vorher, "for key 3  tor"));
  EXPECT_FALSE(Hat(Leer, "for key 3  tor"));
  EXPECT_TRUE(Hat(Gefiltert, "Objects in file order (2 of 7)"));
  EXPECT_TRUE(Hat(Gefiltert, "port_"));
  // The second row: its text's line, clicked.
  const auto Zeile = std::find_if(Gefiltert.texts.begin(), Gefiltert.texts.end(),
                                  [](const platform::ScreenText& T) { return T.text == "line 7"; });
  ASSERT_NE(Zeile, Gefiltert.texts.end());
  W.Tue("0 click 300 " + std::to_string(Zeile->y + 5));
  EXPECT_EQ(W.Gewaehlt(), (std::vector<int>{7}));
  EXPECT_EQ(W.F->Liste(), nullptr);
}

TEST(Objektliste, CtrlPageUpAndDownMoveTheSelectionInTheFilesOrderOneStepEach) {
  Fenster W;
  // The key (line 4) one line later, then back with undo.
  W.Tue("0 tap o\n0 answer 3\n0 down ctrl\n0 tap pagedown\n0 up ctrl");
  EXPECT_EQ(W.Gewaehlt(), (std::vector<int>{5}));
  EXPECT_EQ(W.S->Dokument()[3].Typ(), 11);
  EXPECT_EQ(W.S->Dokument()[2].Typ(), 17);
  EXPECT_EQ(W.Meldungen.back(), "a key is now object 4 (line 5)");
  W.Tue("0 down ctrl\n0 tap z\n0 up ctrl");
  EXPECT_EQ(W.S->Dokument().Bytes(), kLevel);
  // The first stays first; a teleporter cannot go before its destination.
  for (const auto& [Objekt, Taste, Grund] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"1", "pageup", "it is the file's first object"},
           {"6", "pageup", "line "}}) {
    SCOPED_TRACE(Objekt);
    W.Tue("0 tap o\n0 answer " + Objekt + "\n0 down ctrl\n0 tap " + Taste + "\n0 up ctrl");
    EXPECT_EQ(W.S->Dokument().Bytes(), kLevel);
    EXPECT_TRUE(W.Meldungen.back().starts_with(Grund)) << W.Meldungen.back();
  }
  W.Tue("0 down ctrl\n0 tap a\n0 tap pagedown\n0 up ctrl");
  EXPECT_EQ(W.Meldungen.back(), "select one object to move it in the file's order");
}

TEST(Editorlevel, TheFoldersLevelsByNameAndNamesBesideTheOpenOne) {
  Fenster W;
  const auto Zeilen = editor::Leveldateien(W.Ordner.Pfad(), W.Datei);
  ASSERT_EQ(Zeilen.size(), 2u) << "notiz.txt is no level";
  EXPECT_EQ(Zeilen[0].Spalten, (std::vector<std::string>{"Anderer.txt", "3 objects", ""}));
  EXPECT_EQ(Zeilen[1].Spalten, (std::vector<std::string>{"Test.txt", "7 objects", "open now"}));
  const std::string Ordner = W.Ordner.Pfad().string();
  for (const auto& [Gegeben, Name] : std::vector<std::pair<std::string, std::string>>{
           {"Neu", Ordner + "/Neu.txt"},
           {"Neu.lvl", Ordner + "/Neu.lvl"},
           {"/tmp/x/Neu.txt", "/tmp/x/Neu.txt"},
           {"unter/Neu.txt", "unter/Neu.txt"}}) {
    EXPECT_EQ(editor::Levelname(*W.S, Gegeben), Name);
  }
  // Beside a level of the game folder, a new one goes to the player's folder;
  // one that is there opens from there.
  const editor::Sitzung Spiel(W.S->Ort(), (kSpiel / "Map1.txt").string());
  EXPECT_EQ(editor::Levelname(Spiel, "Neu"), "Neu.txt");
  EXPECT_EQ(editor::Levelpfad(Spiel.Ort(), "Neu.txt"), W.Spieler / "Neu.txt");
  EXPECT_EQ(editor::Levelpfad(Spiel.Ort(), editor::Levelname(Spiel, "Map2")), kSpiel / "Map2.txt");
}

TEST(Editorlevel, CtrlOOpensAnotherLevelAfterAskingAboutUnsavedChanges) {
  Fenster W;
  // A change, then Ctrl+O: the chooser lists the folder's levels.
  W.Tue("0 tap tab\n0 tap right\n0 down ctrl\n0 tap o\n0 up ctrl");
  EXPECT_EQ(W.Gezeigt(), (std::vector<std::string>{"Anderer.txt", "Test.txt"}));
  EXPECT_EQ(W.F->Liste()->Cursor(), 1u) << "on the open level";
  W.Tue("0 tap a\n0 tap n");
  EXPECT_EQ(W.Gezeigt(), (std::vector<std::string>{"Anderer.txt"}));
  W.Tue("0 tap return");
  ASSERT_TRUE(W.F->JaNein()) << "unsaved changes are asked about first";
  W.Tue("0 cancel");
  EXPECT_EQ(W.S->Pfad(), W.Datei) << "a cancel stays";
  EXPECT_TRUE(W.S->Ungespeichert());

  W.Tue("0 down ctrl\n0 tap o\n0 up ctrl\n0 answer Anderer\n0 tap n");
  EXPECT_EQ(W.S->Pfad(), W.Ordner.Pfad() / "Anderer.txt");
  EXPECT_EQ(W.S->Dokument().Bytes(), kAnderer);
  EXPECT_FALSE(W.S->Ungespeichert());
  EXPECT_TRUE(W.F->Bearbeiter().Auswahl().empty());
  EXPECT_EQ(Dateiinhalt(W.Datei), kLevel) << "no: the file stays as it was";
  // The autosave kept the change, and opening Test.txt again offers it.
  W.Tue("0 down ctrl\n0 tap o\n0 up ctrl\n0 answer test.txt");
  ASSERT_TRUE(W.S->Wiederherstellung());
  ASSERT_TRUE(W.F->Frage().has_value());
  EXPECT_EQ(W.Meldungen.back(), *W.F->Frage()) << "said, for the headless editor";
  W.Tue("0 tap y");
  EXPECT_NE(W.S->Dokument().Bytes(), kLevel);
  EXPECT_TRUE(W.S->Ungespeichert());

  // Yes saves first; then the chosen level opens.
  W.Tue("0 down ctrl\n0 tap o\n0 up ctrl\n0 answer anderer\n0 tap y");
  EXPECT_EQ(W.S->Pfad(), W.Ordner.Pfad() / "Anderer.txt");
  EXPECT_NE(Dateiinhalt(W.Datei), kLevel);
  EXPECT_EQ(W.Meldungen.back(), "opened " + (W.Ordner.Pfad() / "Anderer.txt").string());
}

TEST(Editorlevel, APathIsTypedAndWhatHoldsNoLevelLeavesTheLevelOpen) {
  Fenster W;
  TestSpielordner Anderswo;
  Anderswo.Datei("Fern.txt", kAnderer);
  W.Tue("0 down ctrl\n0 tap o\n0 up ctrl\n0 answer " + (Anderswo.Pfad() / "Fern.txt").string());
  EXPECT_EQ(W.S->Pfad(), Anderswo.Pfad() / "Fern.txt");
  // The chooser now lists the folder of Fern.txt.
  W.Tue("0 down ctrl\n0 tap o\n0 up ctrl");
  EXPECT_EQ(W.Gezeigt(), (std::vector<std::string>{"Fern.txt"}));
  W.Tue("0 answer fern.txt");
  EXPECT_EQ(W.Meldungen.back(), (Anderswo.Pfad() / "Fern.txt").string() + " is open already");
  for (const auto& [Pfad, Meldung] : std::vector<std::pair<fs::path, std::string>>{
           {W.Ordner.Pfad() / "notiz.txt", "not opened: "},
           {W.Ordner.Pfad() / "fehlt.txt", "there is no level "}}) {
    SCOPED_TRACE(Pfad);
    W.Meldungen.clear();
    W.Tue("0 tap esc\n0 down ctrl\n0 tap o\n0 up ctrl\n0 answer " + Pfad.string());
    EXPECT_EQ(W.S->Pfad(), Anderswo.Pfad() / "Fern.txt");
    EXPECT_EQ(W.S->Dokument().Bytes(), kAnderer);
    ASSERT_FALSE(W.Meldungen.empty());
    EXPECT_TRUE(W.Meldungen.back().starts_with(Meldung)) << W.Meldungen.back();
  }
}

TEST(Editorlevel, AnotherLevelOpenedKeepsNothingOfTheOneBefore) {
  TestSpielordner Ordner;
  Ordner.Datei("A.txt", kLevel);
  Ordner.Datei("A.run", "# level A.txt\n0 down right\n3000 up right\n");
  Ordner.Datei("B.txt", kAnderer);
  editor::Sitzung S(editor::Umgebung{platform::GameFolder(kSpiel), Ordner.Pfad() / "spieler",
                                     ZWIRK_EXE},
                    (Ordner.Pfad() / "A.txt").string());
  ASSERT_NE(S.Lauf(), editor::Laufpruefung::Stand::Ohne) << "A's run is checked";
  ASSERT_TRUE(S.Tue([](editor::Bearbeitung& B) { return B.Hinzufuegen(3, 200, 200); }).Ok);
  S.Oeffnen((Ordner.Pfad() / "B.txt").string());
  EXPECT_EQ(S.Lauf(), editor::Laufpruefung::Stand::Ohne);
  EXPECT_FALSE(S.Laufdatei().has_value());
  EXPECT_FALSE(S.Verlauf().KannRueckgaengig());
  EXPECT_FALSE(S.Ungespeichert());
  EXPECT_TRUE(S.Probleme().empty());
  // A file that holds no level is refused, and B stays open.
  Ordner.Datei("C.txt", "not a level\n");
  EXPECT_THROW(S.Oeffnen((Ordner.Pfad() / "C.txt").string()), platform::Error);
  EXPECT_EQ(S.Pfad(), Ordner.Pfad() / "B.txt");
  EXPECT_EQ(S.Dokument().Bytes(), kAnderer);
}

TEST(Editorlevel, CtrlNStartsANewLevelThatIsWrittenOnItsFirstSave) {
  Fenster W;
  W.Tue("0 down ctrl\n0 tap n\n0 up ctrl\n0 answer Anderer");
  EXPECT_EQ(W.S->Pfad(), W.Datei) << "a level that exists is not made new";
  EXPECT_EQ(W.Meldungen.back(), (W.Ordner.Pfad() / "Anderer.txt").string() +
                                    " exists already; Ctrl+O opens it");
  const fs::path Neu = W.Ordner.Pfad() / "Neu.txt";
  W.Tue("0 down ctrl\n0 tap n\n0 up ctrl\n0 answer Neu");
  EXPECT_EQ(W.S->Pfad(), Neu);
  EXPECT_FALSE(fs::exists(Neu));
  EXPECT_TRUE(W.S->Ungespeichert());
  EXPECT_EQ(W.S->Dokument().Bytes(), editor::Leveldokument::Neu().Bytes());
  // A change is autosaved for the new file as for any other.
  W.Tue("0 tap tab\n0 tap right");
  ASSERT_TRUE(W.S->Sicherungspfad().has_value());
  EXPECT_TRUE(fs::exists(*W.S->Sicherungspfad()));
  W.Tue("0 down ctrl\n0 tap s\n0 up ctrl");
  EXPECT_EQ(Dateiinhalt(Neu), W.S->Dokument().Bytes());
  EXPECT_FALSE(W.S->Ungespeichert());
  EXPECT_FALSE(fs::exists(*W.S->Sicherungspfad()));
}

TEST(Editorlevel, AShippedLevelOpenedInTheWindowIsSavedByteForByte) {
  Fenster W;
  const fs::path Quelle = fs::path(ZWIRK_SOURCE_DIR) / "levels" / "Map3.txt";
  fs::copy_file(Quelle, W.Ordner.Pfad() / "Map3.txt");
  W.Tue("0 down ctrl\n0 tap o\n0 up ctrl\n0 answer map3\n0 down ctrl\n0 tap s\n0 up ctrl");
  EXPECT_EQ(W.S->Pfad(), W.Ordner.Pfad() / "Map3.txt");
  EXPECT_EQ(Dateiinhalt(W.Ordner.Pfad() / "Map3.txt"), Dateiinhalt(Quelle));
}

TEST(Editorlevel, TheHeadlessEditorMakesAndOpensLevelsAndFindsObjects) {
  TestSpielordner Ordner;
  Ordner.Datei("Test.txt", kLevel);
  Ordner.Datei("edit.txt",
               "0 down ctrl\n0 tap n\n0 up ctrl\n10 answer Zweiter\n"
               "20 tap o\n20 tap g\n20 tap o\n20 tap a\n20 tap l\n20 tap return\n"
               "30 down shift\n30 tap left\n30 up shift\n"
               "40 down ctrl\n40 tap o\n40 up ctrl\n50 answer test\n50 answer yes\n"
               "60 tap o\n60 tap p\n60 tap a\n60 tap i\n60 tap r\n60 tap down\n60 tap return\n"
               "70 tap delete\n80 down ctrl\n80 tap s\n80 up ctrl\n");
  const auto R = Ausfuehren(ZWIRK_EXE, {"--headless", "--dir", kSpiel.string(), "--edit",
                                        (Ordner.Pfad() / "Test.txt").string(), "--input",
                                        (Ordner.Pfad() / "edit.txt").string()});
  EXPECT_EQ(R.Status, 0) << R.Fehlerausgabe;
  // The new level, saved before Test.txt was opened, with its goal a grid step left.
  const auto Ziel = [](const std::string& Bytes) {
    const auto D = editor::Leveldokument::Lesen(Bytes);
    for (const editor::Objekt& O : D.Objekte()) {
      if (O.Typ() == 15) return O.Zahl(2).value_or(-1);
    }
    return -1;
  };
  EXPECT_EQ(Ziel(Dateiinhalt(Ordner.Pfad() / "Zweiter.txt")),
            Ziel(editor::Leveldokument::Neu().Bytes()) - 10);
  // Test.txt without the second object of pair 4, the teleporter (line 7).
  std::string Ohne = kLevel;
  Ohne.replace(0, 1, "6");
  Ohne.erase(Ohne.find("12,700"), std::string("12,700,140,60,1,100,1,4,false,portal,\n").size());
  EXPECT_EQ(Dateiinhalt(Ordner.Pfad() / "Test.txt"), Ohne);
  EXPECT_NE(R.Fehlerausgabe.find("message: opened "), std::string::npos) << R.Fehlerausgabe;
}

}  // namespace
