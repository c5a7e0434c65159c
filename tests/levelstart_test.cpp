// The level start: what it builds, what it resets and keeps, the music and
// start sound, and what the game does when a start fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "support/Levelhilfe.h"
#include "support/Prozess.h"
#include "support/Testspiel.h"

namespace {

using nlohmann::json;

// The level line gives kind 1, X 100, Y 200 and picture "start"; the last test sees it built as a
// TStart of 40 by 40. The figure appears 250 to the left of this marker at the same height, so X
// 100 puts it at -150 and the second marker's 2000 puts it at 1750.
const std::string kStart = "1,100,200,40,1,40,1,,,start,";
const std::string kZweiterStart = "1,2000,300,40,1,40,1,,,start,";

// The three events of a level start: music opened and played, start sound.
// Returns the two variant numbers, or fails.
std::pair<int, int> StartKlaenge(const std::vector<std::string>& Ereignisse) {
  const std::regex Musik(R"(midi open sounds/HG([1-6])\.mid)");
  const std::regex Start(R"(wav sounds/start([1-8])\.wav)");
  std::smatch M1, M2;
  EXPECT_EQ(Ereignisse.size(), 3u);
  // EXPECT only records a failure and carries on, and ASSERT cannot be used in a function that
  // returns a value, so this return keeps the indexing below within bounds.
  if (Ereignisse.size() != 3u) return {0, 0};
  EXPECT_TRUE(std::regex_match(Ereignisse[0], M1, Musik)) << Ereignisse[0];
  EXPECT_EQ(Ereignisse[1], "midi play");
  EXPECT_TRUE(std::regex_match(Ereignisse[2], M2, Start)) << Ereignisse[2];
  // A failed match leaves its result empty, and std::stoi would throw on the empty group. The pair
  // {0, 0} lies outside both ranges, 1 to 6 and 1 to 8, so it cannot pass for a real draw.
  if (M1.empty() || M2.empty()) return {0, 0};
  return {std::stoi(M1[1]), std::stoi(M2[1])};
}

TEST(Levelstart, ARestartBuildsTheNewLevelResetsItsGlobalsAndKeepsTheOthers) {
  // Two objects here against one in the second level: a count of 1 after the restart shows that
  // the old list was not merely added to.
  TestSpiel Spiel(Level({kStart, "3,500,100,20,1,20,1,50,,start,"}));
  Spiel.Ordner.Bild("klein", 700, 450, 0x101010);
  Spiel.Ordner.Datei("Zwei.txt", Level({kZweiterStart}, "klein"));
  Spiel.Start();
  // Take also empties the log, so the same check at the end sees just the three events of the
  // restart.
  StartKlaenge(Spiel.App->Log().Take());

  // What a level in play leaves behind.
  PlattformNr = 3;
  DeltaX = 7;
  DeltaY = -4;
  AltX = 11;
  AltY = 12;
  Weltboden = -1;
  Zeit = 2.5;
  AnzSchuesse = 4;
  Bodenhoehe = 200;
  BodenLinks = 50;
  BodenRechts = 60;
  Gewonnen = true;
  NeuLaden = true;
  MenueAktiv = true;
  // The red picture is the one a start does not choose, so finding MapBlau afterwards proves the
  // reset.
  MapAktuell = &MapRot;
  Figur->AnzLeben = 1;
  Spiel.Form->timer_run.SetEnabled(false);
  Spiel.Form->Timer_Menue.SetEnabled(true);
  // The name has to be set before Start, which reads the level from the file MapDatei names.
  MapDatei = "Zwei.txt";
  Spiel.Start();

  // Kept from the level before.
  EXPECT_EQ(PlattformNr, 3);
  EXPECT_EQ(DeltaX, 7);
  EXPECT_EQ(DeltaY, -4);
  EXPECT_EQ(AltX, 11);
  EXPECT_EQ(AltY, 12);
  EXPECT_EQ(Weltboden, -1);
  // Set again.
  EXPECT_EQ(Zeit, 1.0);
  EXPECT_EQ(AnzSchuesse, 0);
  EXPECT_EQ(Bodenhoehe, 39);
  EXPECT_EQ(BodenLinks, 0);
  EXPECT_EQ(BodenRechts, 10000);
  EXPECT_FALSE(Gewonnen);
  EXPECT_FALSE(NeuLaden);
  EXPECT_FALSE(MenueAktiv);
  EXPECT_EQ(MapAktuell, &MapBlau);
  EXPECT_TRUE(LevelBereit);
  EXPECT_TRUE(Spiel.Form->timer_run.Enabled());
  EXPECT_FALSE(Spiel.Form->Timer_Menue.Enabled());
  EXPECT_EQ(MapDatei, "Zwei.txt");
  // The old objects are gone; the new level and a new figure stand in their place.
  ASSERT_EQ(Objekte.size(), 1u);
  EXPECT_EQ(Objekte[0]->X, 2000);
  // 2000 - 250 = 1750; the height is taken from the marker unchanged.
  EXPECT_EQ(Figur->X, 1750);
  EXPECT_EQ(Figur->Y, 300);
  EXPECT_EQ(Figur->AnzLeben, 3);
  // The buffer takes the size of the level's own background, here the 700 by 450 of "klein" and
  // not the usual 1000 by 500.
  EXPECT_EQ(Puffer.Width(), 700);
  EXPECT_EQ(Puffer.Height(), 450);
  // Music and start sound again; Zufallszahl holds the start sound's number.
  EXPECT_EQ(Zufallszahl, StartKlaenge(Spiel.App->Log().Take()).second);
}

TEST(Levelstart, WithoutALevelNameTheGameLoadsMap101) {
  TestSpiel Spiel("");
  Spiel.Ordner.Datei("Map101.txt", Level({kZweiterStart}));
  MapDatei.clear();
  Spiel.Start();
  EXPECT_EQ(MapDatei, "Map101.txt");
  ASSERT_EQ(Objekte.size(), 1u);
  // The X of 2000 shows that the file was really read, and not just its name filled in.
  EXPECT_EQ(Objekte[0]->X, 2000);
}

TEST(Levelstart, MenuAndBannerPicturesAreLoadedWithTheButtonsBlue) {
  TestSpiel Spiel(Level({kStart}));
  Spiel.Start();
  struct Fall {
    const platform::Bitmap& Bild;
    std::uint32_t Farbe;
  };
  // Colours are 0xRRGGBB and match the pictures of the test folder, so a blue and a red picture
  // loaded the wrong way round would show here.
  for (const Fall& F : {Fall{InfoBlau, 0x0000C0}, Fall{InfoRot, 0xC00000}, Fall{InfoMaske, 0},
                        Fall{ExitBlau, 0x0000C0}, Fall{ExitRot, 0xC00000}, Fall{ExitMaske, 0},
                        Fall{MapBlau, 0x0000C0}, Fall{MapRot, 0xC00000}, Fall{MapMaske, 0},
                        Fall{GameOverBild, 0x400000}, Fall{GameOverMaske, 0},
                        Fall{WinBild, 0x004000}, Fall{WinMaske, 0}}) {
    // Checked first, because an empty bitmap has no pixel at 0, 0 to read.
    ASSERT_FALSE(F.Bild.Empty());
    EXPECT_EQ(F.Bild.Pixel(0, 0), F.Farbe);
  }
  EXPECT_EQ(InfoAktuell, &InfoBlau);
  EXPECT_EQ(ExitAktuell, &ExitBlau);
  EXPECT_EQ(MapAktuell, &MapBlau);
  EXPECT_EQ(Puffer.Width(), 1000);
  EXPECT_EQ(Puffer.Height(), 500);
}

TEST(Levelstart, MusicThatCannotBeOpenedCostsOnlyTheMusic) {
  TestSpiel Spiel(Level({kStart}));
  // The piece is drawn at random from six, so all six must go for the opening to fail whichever
  // number comes up.
  for (int n = 1; n <= 6; ++n) Spiel.Ordner.Entferne("sounds/HG" + std::to_string(n) + ".mid");
  testing::internal::CaptureStderr();
  Spiel.Start();
  const std::string Fehlerausgabe = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(LevelBereit);
  EXPECT_TRUE(Spiel.Form->timer_run.Enabled());
  ASSERT_NE(Figur, nullptr);
  const auto& Ereignisse = Spiel.App->Log().Entries();
  // The attempt to open is logged even though it fails; what is missing is "midi play".
  ASSERT_EQ(Ereignisse.size(), 2u);
  // rfind with position 0 tests for a prefix, which leaves the random number at the end open.
  EXPECT_EQ(Ereignisse[0].rfind("midi open sounds/HG", 0), 0u);
  EXPECT_EQ(Ereignisse[1].rfind("wav sounds/start", 0), 0u);
  // One line on standard error, and no box for the player.
  EXPECT_EQ(std::count(Fehlerausgabe.begin(), Fehlerausgabe.end(), '\n'), 1) << Fehlerausgabe;
  EXPECT_NE(Fehlerausgabe.find("music"), std::string::npos);
}

TEST(Levelstart, WithTheMusicBoxUntickedThePieceIsOpenedButNotPlayed) {
  TestSpiel Spiel(Level({kStart}));
  Spiel.Form->chMusik.checked = false;
  Spiel.Start();
  const auto& Ereignisse = Spiel.App->Log().Entries();
  ASSERT_EQ(Ereignisse.size(), 2u);
  EXPECT_EQ(Ereignisse[0].rfind("midi open", 0), 0u);
  EXPECT_EQ(Ereignisse[1].rfind("wav sounds/start", 0), 0u);
}

void ErwarteMenueOhneLevel(TestSpiel& Spiel) {
  EXPECT_FALSE(LevelBereit);
  EXPECT_TRUE(MenueAktiv);
  EXPECT_FALSE(Spiel.Form->timer_run.Enabled());
  EXPECT_TRUE(Spiel.Form->Timer_Menue.Enabled());
  EXPECT_TRUE(Objekte.empty());
  EXPECT_TRUE(GegnerListe.empty());
  EXPECT_EQ(Figur, nullptr);
}

TEST(Levelstart, AFailedStartLeavesNoHalfBuiltLevelAndShowsTheMenu) {
  struct Fall {
    const char* Name;
    std::string Fehlt;  // a file removed before the start
    std::string Level;
    std::string Ausschnitt;
  };
  const std::vector<Fall> Faelle{
      {"broken third line", "", Level({kStart, kStart, "6,1,1,1,1,1,x,,,start,"}),
       "Test.txt, line 4, field 7"},
      {"figure picture missing", "bilder/spieler.bmp", Level({kStart}), "spieler.bmp"},
      {"banner mask missing", "bilder/win_n.bmp", Level({kStart}), "win_n.bmp"},
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(F.Name);
    // A first start has nothing to clear away, while a restart must also drop the objects and
    // figure of the level that was running.
    for (const bool Neustart : {false, true}) {
      SCOPED_TRACE(Neustart ? "after a level in play" : "first start");
      TestSpiel Spiel(Level({kStart}));
      if (Neustart) Spiel.Start();
      // The file is removed and Test.txt overwritten only after the first start, which still needs
      // both intact.
      if (!F.Fehlt.empty()) Spiel.Ordner.Entferne(F.Fehlt);
      Spiel.Ordner.Datei("Test.txt", F.Level);
      const auto Fehler = StarteLevel(Spiel);
      ASSERT_TRUE(Fehler.has_value());
      EXPECT_NE(Fehler->Text.find(F.Ausschnitt), std::string::npos) << Fehler->Text;
      ErwarteMenueOhneLevel(Spiel);
    }
  }
}

TEST(Levelstart, AfterAFailedStartEscDoesNothingAndTheMapButtonStillWorks) {
  const std::string Kaputt = Level({kStart, "3,x,1,1,1,1,1,5,,start,"});
  {
    // Each script line is a time in milliseconds and an event. The answer at 0 closes the error
    // message; Esc then comes once as a tap and once held from 300 to 400, and neither may leave
    // the menu.
    TestSpiel Spiel(Kaputt, "0 answer\n100 tap esc\n300 down esc\n400 up esc\n", 600);
    Spiel.Laufe();
    ErwarteMenueOhneLevel(Spiel);
    const auto& Ereignisse = Spiel.App->Log().Entries();
    EXPECT_NE(std::find(Ereignisse.begin(), Ereignisse.end(),
                        "message Test.txt, line 3, field 2: 'x' is not a valid whole number"),
              Ereignisse.end());
  }
  {
    // The click at 250, 225 hits the map button, and the answer one millisecond later gives the
    // map box its file name.
    TestSpiel Spiel(Kaputt, "0 answer\n100 tap esc\n200 click 250 225\n201 answer Gut.txt\n",
                    1000);
    Spiel.Ordner.Datei("Gut.txt", Level({kZweiterStart}));
    Spiel.Laufe();
    EXPECT_TRUE(LevelBereit);
    EXPECT_FALSE(MenueAktiv);
    EXPECT_TRUE(Spiel.Form->timer_run.Enabled());
    EXPECT_FALSE(Spiel.Form->Timer_Menue.Enabled());
    EXPECT_EQ(MapDatei, "Gut.txt");
    ASSERT_EQ(Objekte.size(), 1u);
    EXPECT_EQ(Objekte[0]->X, 2000);
    ASSERT_NE(Figur, nullptr);
    // Y grows upwards, so falling from the start height of 300 makes it smaller.
    EXPECT_LT(Figur->Y, 300);  // play runs: the figure has been falling
  }
}

TEST(Levelstart, TheFirstTraceLineShowsTheWholeStartingState) {
  TestSpielordner Ordner;
  Ordner.Grundausstattung();
  Ordner.Bild("wache", 30, 30, 0x00A000);
  Ordner.Bild("tuer", 40, 100, 0x604020);
  // Kind 16 ends up in GegnerListe and kind 17, a door, in Objekte. The door's 7 becomes
  // SchluesselNr and its 2 TuerNr; the guard's 3 becomes Laufgeschwindigkeit.
  Ordner.Datei("Map101.txt", Level({kStart, "16,600,300,30,1,30,1,,,wache,3,2,",
                                    "17,800,140,40,1,100,1,7,,tuer,2,"}));
  // The run timer's interval is 20, so stopping at 20 gives exactly one tick. No level is named,
  // which makes the program load Map101.txt.
  const Prozessergebnis Lauf =
      Ausfuehren(ZWIRK_EXE, {"--headless", "--dir", Ordner.Pfad().string(), "--seed", "5",
                             "--until", "20", "--trace", "-"});
  ASSERT_EQ(Lauf.Status, 0) << Lauf.Fehlerausgabe;
  const json Z = json::parse(Lauf.ErsteZeile());

  EXPECT_EQ(Z["t"], 20);
  EXPECT_EQ(Z["tick"], 1);
  // The figure at the start marker, after one tick of falling.
  EXPECT_EQ(Z["Figur"], json::parse(R"(
    {"X":-150,"Y":193,"Breite":40,"Hoehe":80,"Lebenspunkte":2,"AnzLeben":3,"MBAnzahl":0,
     "Richtung":0,"Unverwundbar":false,"Sprunggeschwindigkeit":0.0,"Bild":"spieler",
     "Schluessel":[],"AktuelleWaffe":null,"Waffen":[]})"));
  EXPECT_EQ(Z["Objekte"], json::parse(R"([
    {"Klasse":"TStart","X":100,"Y":200,"Breite":40,"Hoehe":40,"Bild":"start"},
    {"Klasse":"TTuer","X":800,"Y":140,"Breite":40,"Hoehe":100,"Bild":"tuer","Toedlich":false,
     "Nr":0,"Offen":false,"SchluesselNr":7,"TuerNr":2,"BildOffen":"tuer_o"}])"));
  EXPECT_EQ(Z["GegnerListe"], json::parse(R"([
    {"Klasse":"TGegner","X":600,"Y":300,"Breite":30,"Hoehe":30,"Bild":"wache","Lebenspunkte":2,
     "Laufgeschwindigkeit":3.0,"Sprunggeschwindigkeit":2.0,"Art":"wache","BildName":"wache",
     "Bereit":true}])"));
  // The globals: set by the level start, then one tick of the world update.
  EXPECT_EQ(Z["Zeit"].get<double>(), 1.0 + 0.1);
  EXPECT_EQ(Z["AnzSchuesse"], 0);
  EXPECT_EQ(Z["Bodenhoehe"], 39);
  EXPECT_EQ(Z["BodenLinks"], 0);
  EXPECT_EQ(Z["BodenRechts"], 10000);
  EXPECT_EQ(Z["PlattformNr"], 0);
  EXPECT_EQ(Z["Weltboden"], -1);
  // These four repeat the figure's position after the tick, -150 and 193. They come from the tick,
  // since a level start leaves them as they were.
  EXPECT_EQ(Z["DeltaX"], -150);
  EXPECT_EQ(Z["DeltaY"], 193);
  EXPECT_EQ(Z["AltX"], -150);
  EXPECT_EQ(Z["AltY"], 193);
  EXPECT_EQ(Z["MenueAktiv"], false);
  EXPECT_EQ(Z["NeuLaden"], false);
  EXPECT_EQ(Z["Gewonnen"], false);
  EXPECT_EQ(Z["MapDatei"], "Map101.txt");
  EXPECT_EQ(Z["chMusik"], true);
  EXPECT_EQ(Z["Timer"], json::parse(R"({
    "timer_run":{"Enabled":true,"Interval":20},"Timer_Menue":{"Enabled":false,"Interval":1},
    "tmrMG":{"Enabled":false,"Interval":1},"tmrLaser":{"Enabled":false,"Interval":1},
    "tmrMini":{"Enabled":false,"Interval":1},
    "tmrUnverwundbar":{"Enabled":true,"Interval":5000},
    "tmrGegner":{"Enabled":true,"Interval":1000}})"));
  EXPECT_EQ(Z["Labels"], json::parse(R"({"lblMB":"0","lblLebenspunkte":"2","lblAnzLeben":"3",
    "lblWaffen":"","lblAktuelleWaffe":"","lblUnverwundbar":"False","lblUebrige":""})"));
  // The trace line carries the events of the start as well, so the number in the last sound's file
  // name can be held against Zufallszahl.
  EXPECT_EQ(Z["Zufallszahl"], StartKlaenge(Z["Events"].get<std::vector<std::string>>()).second);
}

}  // namespace
