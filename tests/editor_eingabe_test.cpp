// The editor driven by keys and mouse: its script, the keyboard commands, the
// mouse on a simple view, and the headless editor as a designer runs it.

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/Editor.h"
#include "platform/EditorInput.h"
#include "platform/InputScript.h"
#include "support/Dateiinhalt.h"
#include "support/Prozess.h"
#include "support/Testspiel.h"

namespace {

namespace fs = std::filesystem;
using platform::EditorEvent;

// One folder serves both kinds of test: the in-process sessions get it through GameFolder, the
// spawned program through --dir.
const fs::path kSpiel = ZWIRK_GAME_DIR;

TEST(Editorskript, EveryLineReadsBackAsItIsWritten) {
  // The text has to be in the exact form FormatEditorEvent writes, or the comparison below fails
  // although parsing worked. Equal times in a row are allowed, as with the two lines at 5.
  const std::string Skript =
      "0 down ctrl\n5 tap z\n5 up ctrl\n10 tap shift\n11 tap f12\n12 tap 0\n13 tap pagedown\n"
      "20 move 5 6\n30 press 7 8\n40 drag -9 10\n50 release 11 12\n60 click 1 2 right\n"
      "61 press 3 4 right\n62 release 3 4 right\n70 wheel -3\n80 answer ja # bitte\n90 cancel\n"
      "100 close\n";
  const std::vector<EditorEvent> Ereignisse = platform::ParseEditorScript(Skript, "s.txt");
  std::string Wieder;
  for (const EditorEvent& E : Ereignisse) Wieder += platform::FormatEditorEvent(E) + "\n";
  EXPECT_EQ(Wieder, Skript);
  // A tap counts as one event, so the index is the script line counted from 0: index 1 is "5 tap
  // z", index 11 the right click, index 15 the answer.
  EXPECT_EQ(Ereignisse[1].key, platform::EditorKey::Z);
  EXPECT_EQ(Ereignisse[5].key, platform::EditorKey::D0);
  EXPECT_EQ(Ereignisse[11].button, platform::MouseButton::Right);
  EXPECT_EQ(Ereignisse[14].steps, -3);
  // In an answer the # belongs to the text and does not start a comment.
  EXPECT_EQ(Ereignisse[15].text, "ja # bitte");
  // Every key name reads back to its key.
  for (int i = 0; i < platform::kEditorKeyCount; ++i) {
    // The cast relies on the keys being numbered from 0 to kEditorKeyCount - 1 without gaps.
    const auto K = static_cast<platform::EditorKey>(i);
    EXPECT_EQ(platform::EditorKeyFromName(platform::EditorKeyName(K)), K);
  }
}

TEST(Editorskript, AFaultyLineIsNamedWithWhatWasExpected) {
  const std::pair<std::string, std::string> Faelle[] = {
      {"10 tap enter", "s.txt:1: unknown key 'enter'"},
      {"10 tap a\n5 tap b", "s.txt:2: time 5 lies before"},
      {"x tap a", "s.txt:1: 'x' is not a time"},
      {"1 press 3", "s.txt:1: press needs two whole numbers X Y"},
      {"1 click 3 4 middle", "s.txt:1: unknown button 'middle'"},
      {"1 wheel", "s.txt:1: wheel needs a whole number"},
      {"1 hop", "s.txt:1: unknown event 'hop'"},
      {"1 close now", "s.txt:1: unexpected 'now'"},
  };
  for (const auto& [Skript, Meldung] : Faelle) {
    try {
      platform::ParseEditorScript(Skript, "s.txt");
      // Reached when the parser accepts the faulty script. ADD_FAILURE does not leave the test, so
      // the remaining cases still run.
      ADD_FAILURE() << Skript;
    } catch (const platform::ScriptError& e) {
      // rfind with position 0 tests for a prefix, so the message may go on after the expected
      // part.
      EXPECT_EQ(std::string(e.what()).rfind(Meldung, 0), 0u) << e.what();
    }
  }
}

// start, obstacle, teleporter destination, teleporter, enemy, goal
const std::string kLevel =
    "6\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,200,1,80,1,0,false,boden,1,\n"
    "13,600,140,60,1,100,1,4,false,portal2,\n12,300,140,60,1,100,1,4,false,portal,\n"
    "16,500,200,40,1,40,1,0,false,gegner1,3,2,\n15,900,160,60,1,120,1,0,false,ziel,\nhimmel\n";

// An editor on kLevel in a scratch folder; Tue runs script lines.
struct Werkbank {
  // Declared first because Datei is initialised from it; members are destroyed in reverse order,
  // so the folder outlives the session and the editor.
  TestSpielordner Ordner;
  fs::path Datei = Ordner.Pfad() / "Test.txt";
  // Session and editor are optional so that a test can end both and open the same file again. E is
  // built from *S, so it has to be created after S and reset before S is replaced.
  std::optional<editor::Sitzung> S;
  std::optional<editor::Editor> E;
  std::vector<std::string> Meldungen;
  explicit Werkbank(const std::string& Level = kLevel) {
    Ordner.Datei("Test.txt", Level);
    S.emplace(editor::Umgebung{platform::GameFolder(kSpiel), Ordner.Pfad() / "spieler", ZWIRK_EXE},
              Datei.string());
    E.emplace(*S);
    // The callback is set after construction, so Meldungen holds nothing reported while the editor
    // was being built. It captures this, so a Werkbank must stay where it was created.
    E->Meldung = [this](const std::string& M) { Meldungen.push_back(M); };
  }
  // The whole block is parsed before its first event runs. Times may not go backwards within a
  // block, but each call starts afresh, which is why the tests can keep using time 0.
  void Tue(const std::string& Zeilen) {
    for (const EditorEvent& Ereignis : platform::ParseEditorScript(Zeilen, "test")) {
      E->Ereignis(Ereignis);
    }
  }
  // The selection as file lines.
  std::vector<int> Gewaehlt() const {
    std::vector<int> Zeilen;
    for (const auto Id : E->Auswahl()) Zeilen.push_back(editor::Leveldokument::Zeile(*S->Dokument().Index(Id)));
    return Zeilen;
  }
  // Takes the object's index, not its file line, while the field numbers count from 1: field 1 is
  // the type, 2 is x and 3 is y.
  int X(std::size_t i) const { return *S->Dokument()[i].Zahl(2); }
  int Y(std::size_t i) const { return *S->Dokument()[i].Zahl(3); }
};

TEST(Editoreingabe, TabWalksTheObjectsInFileOrder) {
  Werkbank W;
  W.Tue("0 tap tab");
  EXPECT_EQ(W.Gewaehlt(), std::vector<int>{2}) << "the first Tab selects the first object line";
  W.Tue("0 tap tab\n0 tap tab");
  EXPECT_EQ(W.Gewaehlt(), std::vector<int>{4});
  W.Tue("0 down shift\n0 tap tab\n0 tap tab\n0 tap tab\n0 up shift");
  EXPECT_EQ(W.Gewaehlt(), std::vector<int>{7}) << "Shift+Tab goes back and around";
  // With nothing selected, going back begins at the last object.
  W.Tue("0 tap esc\n0 down shift\n0 tap tab\n0 up shift");
  EXPECT_EQ(W.Gewaehlt(), std::vector<int>{7});
}

TEST(Editoreingabe, ArrowsMoveTheSelectionOrScrollTheView) {
  Werkbank W;
  W.Tue("0 tap right\n0 tap up");
  EXPECT_EQ(W.S->Dokument().Bytes(), kLevel) << "nothing selected: the view scrolls";
  EXPECT_EQ(W.E->Sicht().Links, 50);
  // World y grows upwards, so scrolling up by 50 raises the top edge from 500 to 550.
  EXPECT_EQ(W.E->Sicht().Oben, 550);
  W.Tue("0 tap tab\n0 tap tab\n0 tap right\n0 tap down\n0 down shift\n0 tap left\n0 up shift");
  EXPECT_EQ(W.X(1), 1 - 10);
  EXPECT_EQ(W.Y(1), 40 - 1);
  EXPECT_EQ(W.S->Verlauf().Schritte().size(), 3u);
  W.Tue("0 down ctrl\n0 tap z\n0 tap z\n0 tap z\n0 up ctrl");
  EXPECT_EQ(W.S->Dokument().Bytes(), kLevel);
  // Ctrl+Y and Ctrl+Shift+Z both redo. They bring back the first two of the three steps, so x is 1
  // and y is 39, while the third, 10 px left, stays undone.
  W.Tue("0 down ctrl\n0 tap y\n0 down shift\n0 tap z\n0 up shift\n0 up ctrl");
  EXPECT_EQ(W.X(1), 1);
  EXPECT_EQ(W.Y(1), 39);
  EXPECT_EQ(W.Gewaehlt(), std::vector<int>{3}) << "undo and redo select what they changed";
}

TEST(Editoreingabe, ADragMovesTheSelectionOnTheGridAsOneStep) {
  Werkbank W;
  // The view shows world x 0 at the left and world y 500 at the top: the
  // obstacle (0..200, 40 down to -40) lies under window y 460 to 540.
  W.Tue("0 press 50 470\n10 drag 57 470\n20 drag 74 462\n30 release 78 457");
  EXPECT_EQ(W.Gewaehlt(), std::vector<int>{3});
  // The pointer went 28 px right and 13 px up, which would put the obstacle at (28, 53); on the
  // grid of 10 that is (30, 50).
  EXPECT_EQ(W.X(1), 30);
  EXPECT_EQ(W.Y(1), 50);
  ASSERT_EQ(W.S->Verlauf().Schritte().size(), 1u);
  // With Alt, pixel by pixel.
  W.Tue("0 down alt\n0 press 80 450\n10 drag 83 449\n20 release 83 449\n30 up alt");
  // 3 px right and 1 px up from (30, 50), without rounding to the grid.
  EXPECT_EQ(W.X(1), 33);
  EXPECT_EQ(W.Y(1), 51);
  W.Tue("0 down ctrl\n0 tap z\n0 tap z\n0 up ctrl");
  EXPECT_EQ(W.S->Dokument().Bytes(), kLevel);
}

TEST(Editoreingabe, ClicksAndBoxesSelect) {
  Werkbank W;
  W.Tue("0 click 110 400");  // the start marker
  EXPECT_EQ(W.Gewaehlt(), std::vector<int>{2});
  W.Tue("0 down shift\n0 click 510 310\n0 up shift");  // adds the enemy
  EXPECT_EQ(W.Gewaehlt(), (std::vector<int>{2, 6}));
  W.Tue("0 down shift\n0 click 110 400\n0 up shift");  // and takes the start away
  EXPECT_EQ(W.Gewaehlt(), std::vector<int>{6});
  W.Tue("0 click 790 10");  // nothing there
  EXPECT_TRUE(W.Gewaehlt().empty());
  // A box over the two teleporters (x 300..360 and 600..660, y 140 down to 40).
  W.Tue("0 press 290 350\n10 drag 500 400\n20 release 610 380");
  // The box covers world x 290 to 610 and y 150 down to 120. Touching is enough, since both
  // teleporters reach beyond it; the enemy, whose lower edge is at y 160, stays out.
  EXPECT_EQ(W.Gewaehlt(), (std::vector<int>{4, 5}));
  // The right button drags the view; the wheel scrolls it.
  W.Tue("0 press 400 200 right\n10 drag 300 250\n20 release 300 250 right\n30 wheel -2");
  // The drag 100 px to the left adds 100, and the two wheel steps add 50 each. The 50 px downwards
  // raise the top edge from 500 to 550.
  EXPECT_EQ(W.E->Sicht().Links, 200);
  EXPECT_EQ(W.E->Sicht().Oben, 550);
  EXPECT_EQ(W.S->Dokument().Bytes(), kLevel);
}

TEST(Editoreingabe, CopyCutPasteDuplicateAndDelete) {
  Werkbank W;
  W.Tue("0 click 110 400\n0 down ctrl\n0 tap c\n0 up ctrl\n0 move 700 300\n0 down ctrl\n0 tap v\n0 up ctrl");
  ASSERT_EQ(W.S->Dokument().Anzahl(), 7u);
  EXPECT_EQ(W.S->Dokument()[6].Normalform(), "1,700,200,40,1,100,1,0,false,start,") << "pasted at the pointer";
  EXPECT_EQ(W.Gewaehlt(), std::vector<int>{8});
  W.Tue("0 down ctrl\n0 tap d\n0 up ctrl");
  EXPECT_EQ(W.S->Dokument()[7].Normalform(), "1,740,200,40,1,100,1,0,false,start,")
      << "right beside the original, by its width";
  W.Tue("0 tap delete");
  // The duplicate was selected after Ctrl+D, so Delete removes it and the pasted marker remains.
  EXPECT_EQ(W.S->Dokument().Anzahl(), 7u);
  EXPECT_TRUE(W.Gewaehlt().empty());
  // Cutting the teleporters' destination alone is refused: the teleporter leads there.
  W.Tue("0 tap tab\n0 tap tab\n0 tap tab\n0 down ctrl\n0 tap x\n0 up ctrl");
  EXPECT_EQ(W.S->Dokument().Anzahl(), 7u);
  ASSERT_FALSE(W.Meldungen.empty());
  // The teleporter is named by its line before the cut, 5, not by the 4 it would have had
  // afterwards.
  EXPECT_EQ(W.Meldungen.back(), "line 5: field 8 (PaarNr): no teleporter with pair number 4 "
                                "stands before this one to lead to");
}

TEST(Editoreingabe, PasteLandsOnTheGridAndEveryStepSaysWhatItDid) {
  Werkbank W;
  W.Tue("0 click 110 400\n0 down ctrl\n0 tap c\n0 up ctrl\n0 move 703 297\n0 down ctrl\n0 tap v\n"
        "0 up ctrl");
  ASSERT_EQ(W.S->Dokument().Anzahl(), 7u);
  EXPECT_EQ(W.S->Dokument()[6].Normalform(), "1,700,200,40,1,100,1,0,false,start,")
      << "on the grid, as placing puts it";
  // Each message says what the last key did, none is left from before.
  const std::pair<std::string, std::string> Faelle[] = {
      {"0 down ctrl\n0 tap d\n0 up ctrl", "duplicated 1 object"},
      {"0 down ctrl\n0 tap z\n0 up ctrl", "undone: duplicate"},
      {"0 down ctrl\n0 tap y\n0 up ctrl", "redone: duplicate"},
      {"0 down ctrl\n0 tap y\n0 up ctrl", "nothing to redo"},
      {"0 down ctrl\n0 tap z\n0 tap z\n0 tap z\n0 tap z\n0 up ctrl", "nothing to undo"},
      {"0 down ctrl\n0 tap v\n0 up ctrl", "pasted 1 object at 700, 200"},
  };
  for (const auto& [Tasten, Meldung] : Faelle) {
    // Cleared for each case, so the assertion below proves that these keys produced a message. The
    // cases share one editor and build on each other: after the redo the history holds the paste
    // and the duplicate, so of four undos the last two find nothing. The final paste shows that
    // the clipboard and the pointer's place outlast undoing.
    W.Meldungen.clear();
    W.Tue(Tasten);
    ASSERT_FALSE(W.Meldungen.empty()) << Tasten;
    EXPECT_EQ(W.Meldungen.back(), Meldung) << Tasten;
  }
}

TEST(Editoreingabe, TheAutosaveIsRestoredOnlyWhenTheAnswerIsYes) {
  for (const std::string Antwort : {"answer yes", "answer no", "cancel"}) {
    SCOPED_TRACE(Antwort);
    Werkbank W;
    // Nothing is saved here, so the change can come back only through the autosave.
    W.Tue("0 tap tab\n0 tap right");
    const std::string Geaendert = W.S->Dokument().Bytes();
    W.E.reset();
    // A copy, because emplace destroys the old session before it builds the new one from these
    // values.
    const editor::Umgebung U = W.S->Ort();
    W.S.emplace(U, W.Datei.string());
    W.E.emplace(*W.S);
    ASSERT_TRUE(W.E->Frage().has_value());
    W.Tue("0 tap tab\n0 tap right");
    EXPECT_EQ(W.S->Dokument().Bytes(), kLevel) << "keys wait for the answer";
    W.Tue("0 " + Antwort);
    EXPECT_FALSE(W.E->Frage().has_value());
    EXPECT_EQ(W.S->Dokument().Bytes(), Antwort == "answer yes" ? Geaendert : kLevel);
    // Restoring changes the document in memory, not the file, so it still counts as unsaved.
    EXPECT_EQ(W.S->Ungespeichert(), Antwort == "answer yes");
  }
}

TEST(Editoreingabe, AHeadlessEditIsSavedAndPassesTheCheck) {
  TestSpielordner Ordner;
  Ordner.Datei("Test.txt", kLevel);
  Ordner.Datei("edit.txt",
               "# the obstacle 2 px up, the enemy away, save; the rest comes too late\n"
               "100 tap tab\n110 tap tab\n120 tap up\n130 tap up\n"
               "200 click 510 310\n210 tap delete\n220 tap delete\n"
               "300 down ctrl\n310 tap s\n320 up ctrl\n"
               "5000 tap tab\n5010 tap delete\n");
  const fs::path Datei = Ordner.Pfad() / "Test.txt";
  // --until 4000 ends the run before the events at 5000 and 5010, which would otherwise select and
  // delete an object.
  const Prozessergebnis Lauf =
      Ausfuehren(ZWIRK_EXE, {"--headless", "--dir", kSpiel.string(), "--edit", Datei.string(),
                             "--input", (Ordner.Pfad() / "edit.txt").string(), "--until", "4000"});
  EXPECT_EQ(Lauf.Status, 0) << Lauf.Fehlerausgabe;
  // The count drops from 6 to 5 with the enemy's line, and the obstacle's y goes from 40 to 42.
  EXPECT_EQ(Dateiinhalt(Datei),
            "5\n1,100,140,40,1,100,1,0,false,start,\n7,0,42,200,1,80,1,0,false,boden,1,\n"
            "13,600,140,60,1,100,1,4,false,portal2,\n12,300,140,60,1,100,1,4,false,portal,\n"
            "15,900,160,60,1,120,1,0,false,ziel,\nhimmel\n");
  EXPECT_EQ(Lauf.Ausgabe, Datei.string() + ": no problems\n");
  // Compared in full, so the second Delete, with nothing selected, must not report anything here.
  EXPECT_EQ(Lauf.Fehlerausgabe, "message: saved " + Datei.string() + "\n");
  const Prozessergebnis Check = Ausfuehren(ZWIRK_EXE, {"--check", "--dir", kSpiel.string(), Datei.string()});
  EXPECT_EQ(Check.Status, 0) << Check.Ausgabe;

  // Unusable arguments and scripts end with status 2 and the reason.
  for (const std::vector<std::string>& Argumente :
       {std::vector<std::string>{"--headless", "--edit", "--dir", kSpiel.string()},
        std::vector<std::string>{"--headless", "--dir", kSpiel.string(), "--edit", Datei.string(),
                                 "--input", (Ordner.Pfad() / "fehlt.txt").string()}}) {
    // In the first list --edit has no file name after it; in the second the script file does not
    // exist.
    const Prozessergebnis Falsch = Ausfuehren(ZWIRK_EXE, Argumente);
    EXPECT_EQ(Falsch.Status, 2);
    EXPECT_EQ(Falsch.Fehlerausgabe.rfind("zwirk: ", 0), 0u) << Falsch.Fehlerausgabe;
  }
}

}  // namespace
