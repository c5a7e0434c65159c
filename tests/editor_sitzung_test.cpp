// A level being edited: saving with a backup, failing safely, the autosave and
// its recovery, the problems and the recorded run's check.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "editor/Ablage.h"
#include "editor/Sitzung.h"
#include "support/Dateiinhalt.h"
#include "support/Prozess.h"
#include "support/Testspiel.h"

namespace {

namespace fs = std::filesystem;
using editor::Sitzung;
using Stand = editor::Laufpruefung::Stand;

// Drives editing sessions on scratch level files and checks what ends up on disk, in the session's
// state and in the reported problems. Changes go through Tue, which also refreshes an autosave in
// the player's folder; a successful Speichern moves the work into the level file, and a session
// that ends without saving leaves the autosave for the next one to offer. Cases that need a
// missing permission, a size limit or a sudden death run in a forked child and report through its
// exit status. The later tests check warnings, the command line, the recorded run and the path
// lookup against the built game folder.
const fs::path kSpiel = ZWIRK_GAME_DIR;
const fs::path kLevelquellen = fs::path(ZWIRK_SOURCE_DIR) / "levels";

// The temporary stream is destroyed at the end of the statement, so the bytes are flushed before
// the caller's next step opens the file. Binary mode keeps line ends as given, which the byte
// comparisons in the tests depend on. Existing content is replaced.
void Schreibe(const fs::path& Datei, const std::string& Bytes) {
  fs::create_directories(Datei.parent_path());
  std::ofstream(Datei, std::ios::binary) << Bytes;
}

const std::string kLevel =
    "3\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,200,1,80,1,0,false,boden,1,\n"
    "15,470,160,60,1,120,1,0,false,ziel,\nhimmel\n";

// A scratch folder with levels/ and the player's folder spieler/; the game
// folder is the built one.
struct Werkstatt {
  // Must stay the first member: Levels and U are initialised from its path, and members are built
  // in the order of declaration.
  TestSpielordner Ordner;
  fs::path Levels = Ordner.Pfad() / "levels";
  editor::Umgebung U{platform::GameFolder(kSpiel), Ordner.Pfad() / "spieler", ZWIRK_EXE};
  fs::path Level(const std::string& Name, const std::string& Bytes) {
    Schreibe(Levels / Name, Bytes);
    return Levels / Name;
  }
};

// Edits address objects by id, not by position, so the tests look the id up from the current
// document. Index must be below the object count.
std::uint64_t Id(Sitzung& S, std::size_t Index) { return S.Dokument()[Index].Id; }

// Twenty more goals in one change: the level grows far beyond its first size.
bool Wachsen(Sitzung& S) {
  // Index 2 is the goal of kLevel. Twenty more lines of about 36 bytes add over 700 bytes to the
  // 116, which takes the level past both size limits used below.
  const std::vector<editor::Objekt> Ziele(20, S.Dokument()[2]);
  return S.Tue([&](auto& B) { return B.Einfuegen(Ziele, 600, 160); }).Ok;
}

// Runs `Tue` in a child process (as another user when we are root, so that a
// folder without write permission stops it); its exit status.
int ImKind(const std::function<int()>& Tue, bool OhneRechte = false, rlim_t Dateigrenze = 0,
           bool SignalBeiGrenze = false) {
  // Parent and child share the disk but not memory, so the exit status is the child's only direct
  // answer; what it saved or failed to save is read from the files afterwards.
  const pid_t Kind = fork();
  if (Kind == 0) {
    // Root ignores permission bits, so the write would succeed without this switch. Status 90
    // keeps a failed switch apart from the codes the callers return.
    if (OhneRechte && geteuid() == 0 && setuid(65534) != 0) _exit(90);
    if (Dateigrenze > 0) {
      // Ignored, the signal turns a write past the limit into an ordinary error that the save can
      // report; with the default action it kills the process. The choice is made before the limit
      // takes effect, and with a limit of 0 neither is touched.
      std::signal(SIGXFSZ, SignalBeiGrenze ? SIG_DFL : SIG_IGN);
      const rlimit Grenze{Dateigrenze, Dateigrenze};
      setrlimit(RLIMIT_FSIZE, &Grenze);
    }
    // Leaves without running exit handlers or returning into the test runner, which exists in the
    // child as a copy and would otherwise carry on with the remaining tests.
    _exit(Tue());
  }
  int Status = 0;
  waitpid(Kind, &Status, 0);
  // A death by signal becomes 128 plus its number, so a crash can't be mistaken for the small
  // codes returned by Tue.
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
}

TEST(Sitzung, SavingKeepsTheOldFileAsBackupAndDropsTheAutosave) {
  Werkstatt W;
  const fs::path Datei = W.Level("Test.txt", kLevel);
  Sitzung S(W.U, Datei.string());
  EXPECT_FALSE(S.Ungespeichert());
  ASSERT_TRUE(S.Tue([&](auto& B) { return B.Verschieben({Id(S, 1)}, 10, 0); }));
  EXPECT_TRUE(S.Ungespeichert());
  // Read before the save, because the path is needed afterwards to check that the autosave is
  // gone.
  const fs::path Sicherung = *S.Sicherungspfad();
  EXPECT_EQ(Dateiinhalt(Sicherung), S.Dokument().Bytes()) << "the autosave follows every change";
  EXPECT_EQ(Sicherung.parent_path(), W.Ordner.Pfad() / "spieler/autosave");

  EXPECT_EQ(S.Speichern(), std::nullopt);
  EXPECT_FALSE(S.Ungespeichert());
  EXPECT_EQ(Dateiinhalt(Datei), S.Dokument().Bytes());
  // The backup holds the bytes from before the save, not the edited ones.
  EXPECT_EQ(Dateiinhalt(Datei.string() + "~"), kLevel);
  EXPECT_FALSE(fs::exists(Sicherung));
  // Undo makes it unsaved again; saving an unchanged level writes the same bytes.
  ASSERT_TRUE(S.Rueckgaengig());
  EXPECT_TRUE(S.Ungespeichert());
  // The undo history outlives a save, so the session can go back past it and write the original
  // level again, byte for byte.
  EXPECT_EQ(S.Speichern(), std::nullopt);
  EXPECT_EQ(Dateiinhalt(Datei), kLevel);
}

TEST(Sitzung, ANewLevelIsWrittenAtItsFirstSave) {
  Werkstatt W;
  const fs::path Datei = W.Levels / "Neu.txt";
  Sitzung S(W.U, Datei.string());
  EXPECT_TRUE(S.Ungespeichert());
  EXPECT_FALSE(fs::exists(Datei));
  // A fresh level has neither errors nor warnings, so it can be saved without any edit.
  EXPECT_EQ(S.Probleme(), std::vector<editor::Problem>{});
  EXPECT_EQ(S.Speichern(), std::nullopt);
  EXPECT_EQ(Dateiinhalt(Datei), editor::Leveldokument::Neu().Bytes());
  // There was no earlier file, so there is nothing to back up.
  EXPECT_FALSE(fs::exists(Datei.string() + "~"));
}

TEST(Sitzung, ALevelThatFailsTheCheckIsNotSavedAndSaysWhy) {
  Werkstatt W;
  const std::string Kaputt = "2\n1,100,140,40,1,100,1,0,false,start,\n6,1,1,1,1,1,1,,,fehlt,\nhimmel\n";
  const fs::path Datei = W.Level("Kaputt.txt", Kaputt);
  Sitzung S(W.U, Datei.string());
  const std::vector<editor::Problem> Probleme = S.Probleme();
  ASSERT_FALSE(Probleme.empty());
  EXPECT_EQ(Probleme.front().Zeile, 3);
  EXPECT_EQ(Probleme.front().Id, Id(S, 1)) << "the problem names its object";
  EXPECT_EQ(editor::Problemzeile("Kaputt.txt", Probleme.front()).rfind("Kaputt.txt:3: field 10: ", 0), 0u);

  ASSERT_TRUE(S.Tue([&](auto& B) { return B.Verschieben({Id(S, 0)}, 10, 0); }));
  const auto Grund = S.Speichern();
  ASSERT_TRUE(Grund.has_value());
  EXPECT_EQ(Grund->rfind("not saved: " + Datei.string() + ":3: field 10: ", 0), 0u) << *Grund;
  EXPECT_TRUE(S.Ungespeichert());
  EXPECT_EQ(Dateiinhalt(Datei), Kaputt);
  // Mending the line makes it savable.
  ASSERT_TRUE(S.Tue([&](auto& B) { return B.SetzeFeld({Id(S, 1)}, "BildName", "trank"); }));
  // The level still has no goal, which is only a warning: warnings don't block a save, a failed
  // check does.
  EXPECT_EQ(S.Speichern(), std::nullopt);
}

TEST(Sitzung, BytesThatHoldNoLevelCannotBeOpened) {
  Werkstatt W;
  const fs::path Datei = W.Level("Leer.txt", "7\n1,100,140,40,1,100,1,0,false,start,\nhimmel\n");
  try {
    Sitzung S(W.U, Datei.string());
    ADD_FAILURE() << "opened";
  } catch (const platform::Error& e) {
    // The level check's words.
    EXPECT_EQ(std::string(e.what()).rfind(Datei.string() + ":3: the file ends after line 3", 0), 0u)
        << e.what();
  }
}

TEST(Sitzung, FailedSavesLeaveTheFileWholeAndTheLevelUnsaved) {
  struct Fall {
    const char* Name;
    bool OhneRechte;
    rlim_t Grenze;
  };
  // The limit of 600 bytes lies between the old level's 116 and the grown one's 800 or more: a
  // copy of the old file fits, the new content doesn't.
  for (const Fall& F : {Fall{"unwritable folder", true, 0}, Fall{"full disk", false, 600}}) {
    SCOPED_TRACE(F.Name);
    Werkstatt W;
    const fs::path Datei = W.Level("Test.txt", kLevel);
    // Reading and entering stay allowed, so the session can open the level; creating or renaming
    // files in the folder is what fails.
    fs::permissions(W.Levels, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    // The child may run as another user and still has to reach the level and create the player's
    // folder here.
    fs::permissions(W.Ordner.Pfad(), fs::perms::all);
    // Exit codes tell the failures apart: 4 the change was refused, 1 the save claimed success, 2
    // the reason doesn't name the file, 3 the session thinks it is saved.
    const int Status = ImKind(
        [&] {
          Sitzung S(W.U, Datei.string());
          if (!Wachsen(S)) return 4;
          const auto Grund = S.Speichern();
          if (!Grund) return 1;
          if (Grund->find("Test.txt") == std::string::npos) return 2;
          return S.Ungespeichert() ? 0 : 3;
        },
        F.OhneRechte, F.Grenze);
    // Write permission comes back before the checks, so that the scratch folder can be removed
    // afterwards.
    fs::permissions(W.Levels, fs::perms::all);
    EXPECT_EQ(Status, 0);
    EXPECT_EQ(Dateiinhalt(Datei), kLevel);
    // A backup may or may not exist, depending on how far the save got, but if it does it must be
    // whole. Any other name would be a leftover of the interrupted write.
    for (const auto& Eintrag : fs::directory_iterator(W.Levels)) {
      const std::string Name = Eintrag.path().filename().string();
      EXPECT_TRUE(Name == "Test.txt" || Name == "Test.txt~") << Name << " was left behind";
      if (Name == "Test.txt~") {
        EXPECT_EQ(Dateiinhalt(Eintrag.path()), kLevel);
      }
    }
  }
}

TEST(Sitzung, ACrashWhileSavingLosesNothing) {
  Werkstatt W;
  const fs::path Datei = W.Level("Test.txt", kLevel);
  std::string Gewollt;
  {
    // This session ends without saving, so its autosave stays behind as the work the child picks
    // up.
    Sitzung S(W.U, Datei.string());
    ASSERT_TRUE(Wachsen(S));
    Gewollt = S.Dokument().Bytes();
  }
  // The child dies of its file size limit while it writes the new level.
  const int Status = ImKind(
      [&] {
        Sitzung S(W.U, Datei.string());
        if (!S.Wiederherstellung() || S.Wiederherstellen()) return 1;
        // Set only after the restore, so that it strikes the save alone. At 216 bytes the old
        // level would fit, the grown one is cut off.
        const rlimit Grenze{kLevel.size() + 100, kLevel.size() + 100};
        setrlimit(RLIMIT_FSIZE, &Grenze);
        S.Speichern();
        // Reached only if the save survives the limit, which fails the status check below.
        return 2;
      },
      false, 0, true);
  EXPECT_EQ(Status, 128 + SIGXFSZ);
  EXPECT_EQ(Dateiinhalt(Datei), kLevel);
  // The next session offers the work from the autosave.
  Sitzung S(W.U, Datei.string());
  // The autosave may be dropped only after a save has succeeded; dropped any earlier, the work
  // would be lost here.
  ASSERT_TRUE(S.Wiederherstellung());
  EXPECT_EQ(S.Wiederherstellen(), std::nullopt);
  EXPECT_EQ(S.Dokument().Bytes(), Gewollt);
  EXPECT_TRUE(S.Ungespeichert());
  EXPECT_EQ(S.Speichern(), std::nullopt);
  EXPECT_EQ(Dateiinhalt(Datei), Gewollt);
}

TEST(Sitzung, AnAutosaveIsOfferedOnlyWhenNewerAndDifferent) {
  Werkstatt W;
  const fs::path Datei = W.Level("Test.txt", kLevel);
  {
    Sitzung S(W.U, Datei.string());
    EXPECT_FALSE(S.Wiederherstellung());
    S.Tue([&](auto& B) { return B.Verschieben({Id(S, 2)}, 5, 5); });
  }
  {
    Sitzung S(W.U, Datei.string());
    ASSERT_TRUE(S.Wiederherstellung());
    S.Ablehnen();
    // Declining keeps the file's content as the document, and the session counts as saved.
    EXPECT_EQ(S.Dokument().Bytes(), kLevel);
    EXPECT_FALSE(S.Ungespeichert());
  }
  // The file written later than the autosave: nothing to offer.
  fs::last_write_time(Datei, fs::file_time_type::clock::now() + std::chrono::hours(1));
  EXPECT_FALSE(Sitzung(W.U, Datei.string()).Wiederherstellung());
}

TEST(Sitzung, EachWarningOnALevelThatHasIt) {
  const std::string Start = "1,100,140,40,1,100,1,0,false,start,\n";
  const std::string Ziel = "15,470,160,60,1,120,1,0,false,ziel,\n";
  struct Fall {
    std::string Objekte;  // after the start marker
    int Zeile;
    std::string Text;
  };
  const Fall Faelle[] = {
      {"", 0, "the level has no goal (type 15)"},
      {Ziel + "17,800,200,40,1,160,1,3,false,tor,0,\n", 4, "no key opens this door: the level has no key 3"},
      {Ziel + "14,800,200,40,1,160,1,0,false,tuer,0,\n", 4,
       "no key opens this door: the level has no key 5"},
      {Ziel + "11,700,60,30,1,20,1,5,false,schluessel,\n", 4, "no door opens with this key 5"},
      {Ziel + "13,600,140,60,1,100,1,4,false,portal2,\n", 4, "no teleporter leads to this one"},
      {Ziel + "2,300,40,120,1,20,1,0,false,lift,2,400,600,0,100,3,0,\n", 4,
       "the platform starts at 300, 40, outside its path"},
      {Ziel + "3,260,100,30,1,30,1,10,false,zwirk,\n3,260,100,30,1,30,1,10,false,zwirk,\n", 5,
       "the same object as on line 4, on the same spot"},
      {Ziel + "3,-5000,100,30,1,30,1,10,false,zwirk,\n", 4,
       "the object lies 5070 px to the side of every other object, outside the level"},
      {Ziel + "3,260,-100,30,1,30,1,10,false,zwirk,\n", 4,
       "the object lies wholly below the world's floor"},
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(F.Text);
    const int N = 1 + static_cast<int>(std::count(F.Objekte.begin(), F.Objekte.end(), '\n'));
    const auto D = editor::Leveldokument::Lesen(std::to_string(N) + "\n" + Start + F.Objekte + "himmel\n");
    const std::vector<editor::Problem> Liste = editor::Warnungen(D);
    // Exactly one, so a case also fails when its level sets off a second warning.
    ASSERT_EQ(Liste.size(), 1u) << (Liste.size() > 1 ? Liste[1].Text : "");
    EXPECT_EQ(Liste[0].Zeile, F.Zeile);
    EXPECT_EQ(Liste[0].Text.rfind(F.Text, 0), 0u) << Liste[0].Text;
  }
  // The game's own levels guard against false alarms.
  for (const char* Name : {"Map101.txt", "Map1.txt", "Map2.txt"}) {
    EXPECT_EQ(editor::Warnungen(editor::Leveldokument::Lesen(Dateiinhalt(kSpiel / Name))),
              std::vector<editor::Problem>{})
        << Name;
  }
}

TEST(Sitzung, TheCheckSaysTheWarningsWhenAskedAndTheHeadlessEditorAFaultyEnd) {
  Werkstatt W;
  const fs::path Gut = W.Level("Gut.txt", kLevel);
  // No goal, a door whose key is nowhere, a lone teleporter destination.
  const fs::path Schlecht = W.Level(
      "Schlecht.txt", "4\n1,100,140,40,1,100,1,0,false,start,\n7,0,40,200,1,80,1,0,false,boden,1,\n"
                      "17,300,200,40,1,160,1,3,false,tor,0,\n13,600,140,60,1,100,1,4,false,portal2,\n"
                      "himmel\n");
  const std::string Dir = kSpiel.string();
  const Prozessergebnis Warnungen =
      Ausfuehren(ZWIRK_EXE, {"--check", "--warnings", "--dir", Dir, Schlecht.string()});
  // With --warnings a warning alone gives status 1; the same file passes with 0 without it. The
  // option is refused with 2 unless --check is there too, in either order.
  EXPECT_EQ(Warnungen.Status, 1);
  const std::string S = Schlecht.string();
  EXPECT_EQ(Warnungen.Ausgabe,
            S + ": warning: the level has no goal (type 15)\n" + S +
                ":4: warning: no key opens this door: the level has no key 3\n" + S +
                ":5: warning: no teleporter leads to this one (pair number 4), and it leads "
                "nowhere itself\n");
  const Prozessergebnis Ohne = Ausfuehren(ZWIRK_EXE, {"--check", "--dir", Dir, S});
  EXPECT_EQ(Ohne.Status, 0) << "without --warnings, the game's own check";
  const Prozessergebnis Sauber = Ausfuehren(ZWIRK_EXE, {"--warnings", "--dir", Dir, "--check", Gut.string()});
  EXPECT_EQ(Sauber.Status, 0);
  EXPECT_EQ(Sauber.Ausgabe.rfind(Gut.string() + ": ok: 3 objects", 0), 0u) << Sauber.Ausgabe;
  const Prozessergebnis Allein = Ausfuehren(ZWIRK_EXE, {"--warnings", Gut.string()});
  EXPECT_EQ(Allein.Status, 2);

  // A script whose level the game cannot load at its end: status 1.
  const fs::path Kaputt = W.Level("Kaputt.txt", "1\n1,100,140,40,1,100,1,0,false,fehlt,\nhimmel\n");
  Schreibe(W.Levels / "edit.txt", "0 tap tab\n");
  const Prozessergebnis Edit = Ausfuehren(
      ZWIRK_EXE, {"--headless", "--dir", Dir, "--edit", Kaputt.string(), "--input",
                  (W.Levels / "edit.txt").string()});
  EXPECT_EQ(Edit.Status, 1) << Edit.Ausgabe;
  EXPECT_NE(Edit.Ausgabe.find("Kaputt.txt:2: field 10: file not found"), std::string::npos)
      << Edit.Ausgabe;
}

TEST(Sitzung, TheRecordedRunStopsReachingTheGoalWhenTheGoalMovesOutOfReach) {
  Werkstatt W;
  const fs::path Datei = W.Level("Map101.txt", Dateiinhalt(kLevelquellen / "Map101.txt"));
  // The run is found by the level's name with the ending .run, in the same folder.
  Schreibe(W.Levels / "Map101.run", Dateiinhalt(kLevelquellen / "Map101.run"));
  Sitzung S(W.U, Datei.string());
  ASSERT_TRUE(S.Laufdatei().has_value());
  EXPECT_EQ(S.AufLaufWarten(), Stand::Gewinnt) << S.Laufgrund();
  EXPECT_EQ(S.Probleme(), std::vector<editor::Problem>{});

  // Relies on the level having an object of type 15; the search stops at nothing else.
  std::size_t Ziel = 0;
  while (S.Dokument()[Ziel].Typ() != 15) ++Ziel;
  ASSERT_TRUE(S.Tue([&](auto& B) { return B.Verschieben({Id(S, Ziel)}, 0, 2000); }));
  EXPECT_EQ(S.AufLaufWarten(), Stand::GewinntNicht) << S.Laufgrund();
  const std::vector<editor::Problem> Probleme = S.Probleme();
  ASSERT_EQ(Probleme.size(), 1u);
  EXPECT_EQ(Probleme[0].Text, "the recorded run Map101.run does not reach the goal");
  // The verdict belongs to the level as it stands, so undoing the move has the run checked again
  // and winning.
  ASSERT_TRUE(S.Rueckgaengig());
  EXPECT_EQ(S.AufLaufWarten(), Stand::Gewinnt);
}

TEST(Sitzung, ALevelIsFoundInThePlayersFolderFirstThenTheGameFolder) {
  Werkstatt W;
  Schreibe(*W.U.Spielerordner / "Eigen.txt", kLevel);
  Schreibe(*W.U.Spielerordner / "map101.txt", kLevel);
  struct Fall {
    std::string Datei;
    fs::path Pfad;
  };
  // A bare name is matched without regard to case in the player's folder, and the result has the
  // spelling on disk: Map101.txt gives map101.txt there, ahead of the game's own. A name found
  // nowhere is placed in the player's folder. A name with a folder in it skips the search and is
  // taken from the current folder, or as it stands if absolute.
  const Fall Faelle[] = {
      {"Eigen.txt", *W.U.Spielerordner / "Eigen.txt"},
      {"Map101.txt", *W.U.Spielerordner / "map101.txt"},
      {"Map1.txt", kSpiel / "Map1.txt"},
      {"Neu.txt", *W.U.Spielerordner / "Neu.txt"},
      {"karten/Neu.txt", fs::current_path() / "karten/Neu.txt"},
      {(W.Levels / "X.txt").string(), W.Levels / "X.txt"},
  };
  for (const Fall& F : Faelle) EXPECT_EQ(editor::Levelpfad(W.U, F.Datei), F.Pfad) << F.Datei;
}

}  // namespace
