// The editor's search for a winning run: which levels it searches, the status
// it shows, its mark of the furthest point, a change that cancels it, and the
// found run played and kept as the level's run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/Oberflaeche.h"
#include "editor/Sitzung.h"
#include "support/Dateiinhalt.h"
#include "support/Prozess.h"
#include "support/Testspiel.h"

namespace {

namespace fs = std::filesystem;
using Suchstand = editor::Loesungssuche::Stand;

const fs::path kSpiel = ZWIRK_GAME_DIR;

// The goal a short walk to the right of the start.
const std::string kFlach =
    "3\n1,100,140,40,1,100,1,0,false,start,\n7,-400,40,2000,1,80,1,0,false,boden,1,\n"
    "15,400,160,60,1,120,1,0,false,ziel,\nhimmel\n";

// The goal in a room without a door: walls on both sides (lines 4 and 5), a roof.
const std::string kZu =
    "6\n1,100,140,40,1,100,1,0,false,start,\n7,-400,40,2400,1,80,1,0,false,boden,1,\n"
    "7,1200,640,40,1,600,1,0,false,boden,1,\n7,1700,640,40,1,600,1,0,false,boden,1,\n"
    "7,1200,680,540,1,40,1,0,false,boden,1,\n15,1400,160,60,1,120,1,0,false,ziel,\nhimmel\n";

editor::Umgebung Umgebung(const TestSpielordner& Ordner, double Budget) {
  return {platform::GameFolder(kSpiel), Ordner.Pfad() / "spieler", ZWIRK_EXE, Budget};
}

// The processes this test has started and not yet reaped.
std::vector<pid_t> Kinder() {
  std::ifstream Datei("/proc/self/task/" + std::to_string(getpid()) + "/children");
  std::vector<pid_t> Liste;
  for (pid_t Pid; Datei >> Pid;) Liste.push_back(Pid);
  return Liste;
}

bool HatText(const platform::EditorScreen& Bild, const std::string& Anfang) {
  return std::any_of(Bild.texts.begin(), Bild.texts.end(),
                     [&](const platform::ScreenText& T) { return T.text.starts_with(Anfang); });
}

}  // namespace

// A level is searched when it has a goal, passes the check and has no recorded
// run that wins; a run that no longer wins is searched for anew.
TEST(Editorsuche, OnlyALevelWithoutAWinningRunIsSearched) {
  const std::string Gewinnt = "# level Test.txt\n# seed 1\n100 down right\n4000 up right\n";
  const std::string Verliert = "# level Test.txt\n# seed 1\n100 down left\n1000 up left\n";
  const std::string OhneZiel =
      "2\n1,100,140,40,1,100,1,0,false,start,\n7,-400,40,2000,1,80,1,0,false,boden,1,\nhimmel\n";
  const std::string Kaputt =
      "3\n1,100,140,40,1,100,1,0,false,start,\n6,1,1,1,1,1,1,,,fehlt,\n"
      "15,400,160,60,1,120,1,0,false,ziel,\nhimmel\n";
  struct Fall {
    const char* Name;
    const std::string& Level;
    std::optional<std::string> Lauf;
    double Budget;
    Suchstand Erwartet;
  };
  const Fall Faelle[] = {
      {"no recorded run", kFlach, std::nullopt, 120, Suchstand::Gefunden},
      {"a run that wins", kFlach, Gewinnt, 120, Suchstand::Ohne},
      {"a run that no longer wins", kFlach, Verliert, 120, Suchstand::Gefunden},
      {"no goal", OhneZiel, std::nullopt, 120, Suchstand::Ohne},
      {"the check fails", Kaputt, std::nullopt, 120, Suchstand::Ohne},
      {"no budget", kFlach, std::nullopt, 0, Suchstand::Ohne},
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(F.Name);
    TestSpielordner Ordner;
    Ordner.Datei("Test.txt", F.Level);
    if (F.Lauf) Ordner.Datei("Test.run", *F.Lauf);
    editor::Sitzung S(Umgebung(Ordner, F.Budget), (Ordner.Pfad() / "Test.txt").string());
    EXPECT_EQ(S.AufSucheWarten(), F.Erwartet) << S.Sucher().Befund();
    if (F.Erwartet == Suchstand::Gefunden) {
      EXPECT_EQ(S.Sucher().Befund().rfind("winnable: a run found in ", 0), 0u);
    }
    EXPECT_TRUE(Kinder().empty());
  }
}

// The headless editor shows the level as winnable; F6 plays the found run, W
// keeps it as the level's run, which the run check then finds winning.
TEST(Editorsuche, AFoundRunIsPlayedAndKeptAsTheLevelsVerifiedRun) {
  TestSpielordner Ordner;
  Ordner.Datei("Flach.txt", kFlach);
  Ordner.Datei("spielen.txt", "0 tap f6\n");
  Ordner.Datei("behalten.txt", "0 tap w\n");
  const fs::path Datei = Ordner.Pfad() / "Flach.txt";
  const auto Bearbeite = [&](const std::string& Skript) {
    return Ausfuehren(ZWIRK_EXE,
                      {"--headless", "--dir", kSpiel.string(), "--edit", Datei.string(),
                       "--input", (Ordner.Pfad() / Skript).string(), "--budget", "120"},
                      240);
  };
  const Prozessergebnis Gespielt = Bearbeite("spielen.txt");
  ASSERT_EQ(Gespielt.Status, 0) << Gespielt.Fehlerausgabe;
  EXPECT_NE(Gespielt.Ausgabe.find(Datei.string() + ": winnable: a run found in "),
            std::string::npos)
      << Gespielt.Ausgabe;
  EXPECT_NE(Gespielt.Fehlerausgabe.find("the found run ended: the goal was reached"),
            std::string::npos)
      << Gespielt.Fehlerausgabe;
  EXPECT_FALSE(fs::exists(Ordner.Pfad() / "Flach.run"));

  const Prozessergebnis Behalten = Bearbeite("behalten.txt");
  ASSERT_EQ(Behalten.Status, 0) << Behalten.Fehlerausgabe;
  EXPECT_NE(Behalten.Fehlerausgabe.find("the found run is kept as Flach.run"), std::string::npos)
      << Behalten.Fehlerausgabe;
  EXPECT_NE(Behalten.Ausgabe.find("verified: the recorded run Flach.run reaches the goal"),
            std::string::npos)
      << Behalten.Ausgabe;
  const std::string Gehalten = Dateiinhalt(Ordner.Pfad() / "Flach.run");
  EXPECT_EQ(Gehalten.rfind("# level Flach.txt\n# seed 1\n", 0), 0u) << Gehalten;
  EXPECT_EQ(Dateiinhalt(Datei), kFlach);
  // The kept run is a recorded run like any other: the game plays it to the goal.
  const Prozessergebnis Wiedergabe =
      Ausfuehren(ZWIRK_EXE, {"--headless", "--dir", kSpiel.string(), "--level", Datei.string(),
                             "--input", (Ordner.Pfad() / "Flach.run").string(), "--trace", "-"});
  EXPECT_NE(Wiedergabe.Ausgabe.find("\"Gewonnen\":true"), std::string::npos);
}

// A change kills the search of the level as it was and searches it anew.
TEST(Editorsuche, AChangeCancelsTheRunningSearch) {
  TestSpielordner Ordner;
  Ordner.Datei("Zu.txt", kZu);
  editor::Sitzung S(Umgebung(Ordner, 600), (Ordner.Pfad() / "Zu.txt").string());
  ASSERT_EQ(S.Suche(), Suchstand::Laeuft);
  const std::vector<pid_t> Vorher = Kinder();
  ASSERT_EQ(Vorher.size(), 1u);
  // The left wall goes: the goal is a walk away.
  const std::uint64_t Wand = S.Dokument()[2].Id;
  ASSERT_TRUE(S.Tue([&](editor::Bearbeitung& B) { return B.Entfernen({Wand}); }).Ok);
  const std::vector<pid_t> Nachher = Kinder();
  EXPECT_EQ(std::count(Nachher.begin(), Nachher.end(), Vorher.front()), 0);
  EXPECT_EQ(S.AufSucheWarten(), Suchstand::Gefunden) << S.Sucher().Befund();
  EXPECT_TRUE(Kinder().empty());
}

// A goal walled in: "no win found" once the budget (from the settings) is
// spent, and the view marks where the figure came closest to the goal.
TEST(Editorsuche, AWalledInGoalIsNoWinWithinTheBudgetAndTheViewMarksTheFurthestPoint) {
  TestSpielordner Ordner;
  Ordner.Datei("Zu.txt", kZu);
  Ordner.Datei("zwirk.ini", "[editor]\nsolve_budget = 1\n");
  Ordner.Datei("edit.txt", "0 tap tab\n");
  const fs::path Datei = Ordner.Pfad() / "Zu.txt";
  const Prozessergebnis Lauf = Ausfuehren(
      ZWIRK_EXE, {"--headless", "--dir", kSpiel.string(), "--edit", Datei.string(), "--input",
                  (Ordner.Pfad() / "edit.txt").string(), "--config",
                  (Ordner.Pfad() / "zwirk.ini").string()},
      120);
  ASSERT_EQ(Lauf.Status, 0) << Lauf.Fehlerausgabe;
  EXPECT_NE(Lauf.Ausgabe.find(Datei.string() + ": no win found in 1 s; furthest point "),
            std::string::npos)
      << Lauf.Ausgabe;

  editor::Sitzung S(Umgebung(Ordner, 1), Datei.string());
  editor::Palette P(platform::GameFolder(kSpiel), "himmel");
  editor::Oberflaeche F(S, P);
  ASSERT_EQ(S.AufSucheWarten(), Suchstand::NichtGefunden);
  const auto Punkt = S.Sucher().Weitester();
  ASSERT_TRUE(Punkt.has_value());
  // Somewhere before the left wall, on the ground.
  EXPECT_LT(Punkt->first, 1200);
  EXPECT_GT(Punkt->second, 40);
  // The view centred on the figure there: a red ring around it.
  editor::Ansicht& Sicht = F.Bearbeiter().Sicht();
  Sicht.Links = Punkt->first + 20 - 400;
  Sicht.Oben = Punkt->second - 40 + 250;
  const platform::EditorScreen Bild = F.Bild();
  EXPECT_TRUE(HatText(Bild, "no win found in 1 s; furthest point "));
  EXPECT_EQ(Bild.picture.Pixel(400 + 49, 250), 0xFF2020u);
  EXPECT_EQ(Bild.picture.Pixel(400, 250 - 49), 0xFF2020u);
}
