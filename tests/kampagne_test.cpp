// The campaign: the order of the levels (levels.txt), the player's own levels
// after it, and the player's progress (progress.ini).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kampagne/Fortschritt.h"
#include "kampagne/Levelliste.h"
#include "support/Dateiinhalt.h"
#include "support/Testspiel.h"

namespace {

namespace fs = std::filesystem;
using kampagne::Fortschritt;
using kampagne::Levelstand;
using kampagne::Sieg;

// Feeds level lists and progress files to the kampagne module and compares the results and the
// warning streams, mostly down to the exact wording, so a changed message breaks a test. The list
// tests parse text first without a disk and then with two real folders, the game's and the
// player's. The progress tests run Laden, Gewinn, SetzeWeitester and Speichern in that order and
// then look at the file itself. Stand and Gewinn take a level's name together with the hash of its
// content, so a record belongs to one state of a level.
void Schreibe(const fs::path& Datei, const std::string& Text) {
  fs::create_directories(Datei.parent_path());
  // Binary mode keeps the line ends as given. The temporary stream closes at the end of the
  // statement, so the text is complete on disk before Laden opens it.
  std::ofstream(Datei, std::ios::binary) << Text;
}

TEST(Kampagne, LiestDieLevelUndSagtWasEsAuslaesst) {
  struct Fall {
    std::string Text;
    std::vector<std::string> Liste;
    std::string Warnungen;
  };
  // Stands in for the look into the game folder. It reports MAP1.TXT and levels.txt as present, so
  // these two lines must be refused for another reason than a missing file.
  const auto Da = [](const std::string& L) { return L != "Fehlt.txt"; };
  const std::vector<Fall> Faelle = {
      {"# the campaign\n\nMap101.txt\n  Map1.txt  \r\nMap2.txt", {"Map101.txt", "Map1.txt", "Map2.txt"}, ""},
      {"Map1.txt\nmaps/Map2.txt\nMap2\nMAP1.TXT\nFehlt.txt\nlevels.txt\nMap2.txt\n",
       {"Map1.txt", "Map2.txt"},
       "levels.txt:2: 'maps/Map2.txt' names a folder (expected a level file of the game folder, "
       "such as Map1.txt); left out\n"
       "levels.txt:3: 'Map2' is not a level file (expected a name ending in .txt, such as "
       "Map1.txt); left out\n"
       "levels.txt:4: 'MAP1.TXT' stands in the campaign already; left out\n"
       "levels.txt:5: 'Fehlt.txt' is not in the game folder; left out\n"
       "levels.txt:6: 'levels.txt' is not a level file (expected a name ending in .txt, such "
       "as Map1.txt); left out\n"},
      {"", {}, ""},
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(F.Text);
    std::ostringstream Warnungen;
    EXPECT_EQ(kampagne::LiesKampagne(F.Text, "levels.txt", Warnungen, Da), F.Liste);
    EXPECT_EQ(Warnungen.str(), F.Warnungen);
  }
}

// The player's files are created in the order Zwirk, Anfang but expected sorted by name. Files the
// list skips here, such as Notiz.txt~ or the copy of a campaign level, cost no warning.
TEST(Kampagne, DieEigenenLevelStehenNachDerKampagne) {
  TestSpielordner Spiel, Spieler;
  Spiel.Datei("levels.txt", "Map101.txt\nMap1.txt\n");
  Spiel.Datei("Map101.txt", "x");
  Spiel.Datei("Map1.txt", "x");
  Spieler.Datei("Zwirk.txt", "x");
  Spieler.Datei("Anfang.txt", "x");
  Spieler.Datei("map1.txt", "x");        // the player's copy of a campaign level
  Spieler.Datei("Notiz.txt~", "x");      // no level
  Spieler.Datei("progress.ini", "x");
  // A folder with the right ending shows that the name alone does not make a level.
  fs::create_directories(Spieler.Pfad() / "Ordner.txt");
  std::ostringstream Warnungen;
  const kampagne::Levelliste L =
      kampagne::LiesLevelliste(platform::GameFolder(Spiel.Pfad()), Spieler.Pfad(), Warnungen);
  EXPECT_EQ(L.Kampagne, (std::vector<std::string>{"Map101.txt", "Map1.txt"}));
  EXPECT_EQ(L.Eigene, (std::vector<std::string>{"Anfang.txt", "Zwirk.txt"}));
  // The name is looked up without regard to case: MAP101.txt is entry 0, so entry 1 follows. The
  // last campaign level and the player's own levels have no successor.
  EXPECT_EQ(L.Naechster("MAP101.txt"), "Map1.txt");
  EXPECT_EQ(L.Naechster("Map1.txt"), std::nullopt);
  EXPECT_EQ(L.Naechster("Zwirk.txt"), std::nullopt);
  EXPECT_EQ(Warnungen.str(), "");

  // Without levels.txt the campaign is empty, which the game says once.
  Spiel.Entferne("levels.txt");
  std::ostringstream Ohne;
  EXPECT_TRUE(kampagne::LiesLevelliste(platform::GameFolder(Spiel.Pfad()), std::nullopt, Ohne)
                  .Kampagne.empty());
  EXPECT_NE(Ohne.str().find("has no levels.txt; the campaign is empty"), std::string::npos);
}

TEST(Fortschritt, WirdGeschriebenUndWiederGelesen) {
  TestSpielordner Ordner;
  // Nothing creates the folder "tief" beforehand, so Speichern has to make it.
  const fs::path Datei = Ordner.Pfad() / "tief" / "progress.ini";
  const std::string Hash = kampagne::Levelhash("Map101");
  {
    std::ostringstream Warnungen;
    Fortschritt F = Fortschritt::Laden(Datei, Warnungen);  // no file yet: nothing won
    EXPECT_EQ(F.Stand("Map101.txt", Hash), std::nullopt);
    EXPECT_TRUE(F.Gewinn("Map101.txt", Hash, Sieg{1512, 2, 7, {400, 977}}));
    // The return value speaks only of the time: 1600 ticks do not beat 1512. The other bests are
    // still taken one by one, so lives lost drop from 2 to 0 and points rise from 7 to 9, while
    // the splits stay those of the fastest run.
    EXPECT_FALSE(F.Gewinn("Map101.txt", Hash, Sieg{1600, 0, 9, {300}}));  // slower
    F.SetzeWeitester("Map1.txt");
    EXPECT_TRUE(F.Speichern(Warnungen));
    EXPECT_EQ(Warnungen.str(), "");
  }
  // best_seconds is derived from the ticks at 20 ms each: 1512 * 0.02 = 30.24.
  EXPECT_EQ(Dateiinhalt(Datei),
            "[Map101.txt]\nhash = " + Hash +
                "\nwon = true\nbest_ticks = 1512\nbest_seconds = 30.24\nfewest_lives_lost = 0\n"
                "most_points = 9\nbest_splits = 400 977\n\n[campaign]\nfurthest = Map1.txt\n");
  // Nothing beside the file: it was written under another name and renamed.
  EXPECT_EQ(std::distance(fs::directory_iterator(Datei.parent_path()), fs::directory_iterator()), 1);

  std::ostringstream Warnungen;
  Fortschritt F = Fortschritt::Laden(Datei, Warnungen);
  EXPECT_EQ(Warnungen.str(), "");
  EXPECT_EQ(F.Stand("Map101.txt", Hash), (Levelstand{true, 1512, 0, 9, {400, 977}}));
  EXPECT_EQ(F.Weitester(), "Map1.txt");
  // An edited level starts fresh, and its first win is its best.
  const std::string Neu = kampagne::Levelhash("Map101, edited");
  EXPECT_EQ(F.Stand("Map101.txt", Neu), std::nullopt);
  // 2000 ticks would lose against 1512, but the new hash makes the old record void. After this win
  // the old hash finds nothing either, as a level name holds one record.
  EXPECT_TRUE(F.Gewinn("Map101.txt", Neu, Sieg{2000, 1, 3, {}}));
  EXPECT_EQ(F.Stand("Map101.txt", Neu), (Levelstand{true, 2000, 1, 3, {}}));
  EXPECT_EQ(F.Stand("Map101.txt", Hash), std::nullopt);
}

TEST(Fortschritt, EineBeschaedigteDateiKostetWarnungenUndBleibtErhalten) {
  TestSpielordner Ordner;
  const fs::path Datei = Ordner.Pfad() / "progress.ini";
  const std::string Hash = kampagne::Levelhash("x");
  const std::string Kaputt =
      "# mine\n\x01\x02garbage\n[Map1.txt]\nhash = " + Hash +
      "\nwon = yes\nbest_ticks = -4\ncolour = blue\n[odd]\nkey = 1\n[Map2.txt]\nhash = 12\n";
  Schreibe(Datei, Kaputt);
  std::ostringstream Warnungen;
  Fortschritt F = Fortschritt::Laden(Datei, Warnungen);
  EXPECT_EQ(Warnungen.str(),
            "progress.ini:2: '\x01\x02garbage' is not a [section], a key = value line or a "
            "comment; kept as it is\n"
            "progress.ini:5: won: 'yes' is not true or false; ignored\n"
            "progress.ini:6: best_ticks: '-4' is not a whole number from 0; ignored\n"
            "progress.ini:7: unknown key 'colour' (expected hash, won, best_ticks, best_seconds, "
            "fewest_lives_lost, most_points or best_splits); kept as it is\n"
            "progress.ini:8: unknown section [odd] (expected [campaign] or a level file, such as "
            "[Map1.txt]); kept as it is\n"
            "progress.ini:11: hash: '12' is not 16 hex digits; the level starts fresh\n");
  // The hash is valid, so the level has an entry. Its two unusable values fall back to their
  // defaults, which is different from nullopt for an unknown level.
  EXPECT_EQ(F.Stand("Map1.txt", Hash), Levelstand{});
  // A win is written into the file with every line the game could not use kept.
  F.Gewinn("Map1.txt", Hash, Sieg{50, 0, 1, {}});
  EXPECT_TRUE(F.Speichern(Warnungen));
  const std::string Danach = Dateiinhalt(Datei);
  for (const std::string Zeile : {"# mine\n", "\x01\x02garbage\n", "colour = blue\n",
                                  "[odd]\nkey = 1\n", "won = true\n", "best_ticks = 50\n"}) {
    EXPECT_NE(Danach.find(Zeile), std::string::npos) << Zeile << " in\n" << Danach;
  }

  // A file that cannot be read is never written over.
  const fs::path Ordnerdatei = Ordner.Pfad() / "folder.ini";
  fs::create_directories(Ordnerdatei);
  std::ostringstream Nicht;
  Fortschritt G = Fortschritt::Laden(Ordnerdatei, Nicht);
  EXPECT_NE(Nicht.str().find("is a folder, not a progress file"), std::string::npos);
  G.Gewinn("Map1.txt", Hash, Sieg{50, 0, 1, {}});
  // Laden still hands out an object that takes wins, but it remembers that its source was
  // unreadable and refuses to save.
  EXPECT_FALSE(G.Speichern(Nicht));
  EXPECT_TRUE(fs::is_directory(Ordnerdatei));
}

TEST(Fortschritt, DasSpielGehtWeiterWennDasSchreibenScheitert) {
  TestSpielordner Ordner;
  Ordner.Datei("keinordner", "a file where the folder would be");
  std::ostringstream Warnungen;
  // The parent of this path is a plain file. Loading treats that like a progress file that does
  // not exist yet and stays silent; only saving reports the trouble.
  Fortschritt F = Fortschritt::Laden(Ordner.Pfad() / "keinordner" / "progress.ini", Warnungen);
  EXPECT_EQ(Warnungen.str(), "");
  F.SetzeWeitester("Map2.txt");
  EXPECT_FALSE(F.Speichern(Warnungen));
  EXPECT_NE(Warnungen.str().find("the progress is not saved"), std::string::npos);
  EXPECT_EQ(Dateiinhalt(Ordner.Pfad() / "keinordner"), "a file where the folder would be");
}

}  // namespace
