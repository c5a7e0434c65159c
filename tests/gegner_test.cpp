// Enemies: chasers fly toward the figure while it is near, shooters fire once
// per firing of the enemy clock, other kinds stand still; a shooter whose
// pictures are missing fires nothing.

#include <gtest/gtest.h>

#include <vector>

#include "combat/uFigur.h"
#include "combat/uGegner.h"
#include "combat/uSchuss.h"
#include "support/Testspiel.h"
#include "support/Weltbau.h"

namespace {

const std::string kStart = "1,100,200,40,1,40,1,,,start,";

void Gegnerbilder(TestSpiel& Spiel) {
  for (const char* Name : {"gegner1", "gegner1blau", "Gegner1", "gegner2", "wache"}) {
    Spiel.Ordner.Bild(Name, 40, 40, 0x00C000);
  }
  Spiel.Ordner.Bild("gegner2_o", 40, 40, 0x00A000);
}

// The figure's left edge FL = 1000 and its top at 300 in every step case.
constexpr int FL = 1000;
constexpr int FY = 300;

// ------------------------------------------------------------------ chasers

struct Verfolgerfall {
  const char* Name;
  const char* BildName;
  int dX, dY;          // the enemy's X - FL and Y - Figur.Y before the step
  int Lauf, Sprung;    // its speeds
  int dXNach, dYNach;  // after one step
};

class Verfolger : public ::testing::TestWithParam<Verfolgerfall> {};

TEST_P(Verfolger, StepsItsLeftEdgeAndTopTowardTheFiguresWithinFiveHundredPixels) {
  const Verfolgerfall& Fall = GetParam();
  TestSpiel Spiel(Level({kStart, "16,0,0,40,1,40,1,,," + std::string(Fall.BildName) + "," +
                                     std::to_string(Fall.Lauf) + "," +
                                     std::to_string(Fall.Sprung) + ","}));
  Gegnerbilder(Spiel);
  Spiel.Start();
  StelleFigur(FL, FY);
  TGegner& G = *GegnerListe.at(0);
  G.X = FL + Fall.dX;
  G.Y = FY + Fall.dY;

  G.Bewegen();

  EXPECT_EQ(G.X - FL, Fall.dXNach);
  EXPECT_EQ(G.Y - FY, Fall.dYNach);
  EXPECT_TRUE(Objekte.size() == 1u && AnzSchuesse == 0);  // chasers never shoot
}

INSTANTIATE_TEST_SUITE_P(
    Gegner, Verfolger,
    ::testing::Values(
        Verfolgerfall{"TooFarLeft", "gegner1", -501, 50, 3, 2, -501, 50},
        Verfolgerfall{"JustInReachLeft", "gegner1", -500, 50, 3, 2, -497, 48},
        Verfolgerfall{"JustInReachRight", "gegner1", 500, -50, 3, 2, 497, -48},
        Verfolgerfall{"TooFarRight", "gegner1", 501, -50, 3, 2, 501, -50},
        // Stepping over the target is taken back in the same step.
        Verfolgerfall{"OneLeftStaysPut", "gegner1", -1, 0, 3, 2, -1, 0},
        Verfolgerfall{"OneRightStepsPast", "gegner1", 1, 0, 3, 2, -2, 0},
        Verfolgerfall{"AboveSinks", "gegner1", -100, 10, 3, 2, -97, 8},
        Verfolgerfall{"SpeedsZeroNeverMove", "gegner1", -100, 30, 0, 0, -100, 30},
        Verfolgerfall{"NegativeSpeedFlees", "gegner1", -100, 0, -3, 0, -103, 0},
        Verfolgerfall{"LongerNameStillChases", "gegner1blau", -100, 0, 3, 0, -97, 0},
        Verfolgerfall{"OtherCaseIsNoChaser", "Gegner1", -100, 10, 3, 2, -100, 10},
        Verfolgerfall{"OtherKindStandsStill", "wache", -100, 10, 3, 2, -100, 10}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ----------------------------------------------------------------- shooters

struct Schuetzenfall {
  const char* Name;
  int dX;  // the shooter's X - FL; the figure is 40 wide
  bool Bereit;
  bool Schiesst;
  bool NachRechts;
};

class Schuetze : public ::testing::TestWithParam<Schuetzenfall> {};

TEST_P(Schuetze, FiresTowardTheFigureWithinThreeHundredPixelsWhenReady) {
  const Schuetzenfall& Fall = GetParam();
  TestSpiel Spiel(Level({kStart, "16,0,0,40,1,40,1,,,gegner2,0,0,"}));
  Gegnerbilder(Spiel);
  Spiel.Start();
  StelleFigur(FL, FY);
  TGegner& G = *GegnerListe.at(0);
  G.X = FL + Fall.dX;
  G.Y = 500;
  G.Bereit = Fall.Bereit;

  G.Bewegen();

  EXPECT_EQ(G.X, FL + Fall.dX);  // a shooter never moves
  EXPECT_EQ(G.Y, 500);
  if (!Fall.Schiesst) {
    EXPECT_EQ(Objekte.size(), 1u);
    EXPECT_EQ(AnzSchuesse, 0);
    EXPECT_EQ(G.Bereit, Fall.Bereit);
    EXPECT_EQ(G.BildAktuell, "gegner2");
    return;
  }
  ASSERT_EQ(Objekte.size(), 2u);
  const auto& Schuss = ObjektNr<TSchuss>(1);
  EXPECT_EQ(Schuss.X, Fall.NachRechts ? G.X + G.Breite : G.X - 21);
  EXPECT_EQ(Schuss.StartX, Schuss.X);
  EXPECT_EQ(Schuss.Y, 480);
  EXPECT_EQ(Schuss.Breite, 20);
  EXPECT_EQ(Schuss.Hoehe, 5);
  EXPECT_EQ(Schuss.Schaden, 1);
  EXPECT_EQ(Schuss.Geschwindigkeit, Fall.NachRechts ? 15.0 : -15.0);
  EXPECT_EQ(Schuss.BildAktuell, "heiltrank");
  EXPECT_EQ(G.BildAktuell, Fall.NachRechts ? "gegner2_o" : "gegner2");
  EXPECT_EQ(AnzSchuesse, 1);
  EXPECT_FALSE(G.Bereit);
}

INSTANTIATE_TEST_SUITE_P(
    Gegner, Schuetze,
    ::testing::Values(Schuetzenfall{"RightAtThreeHundredFiresLeft", 300, true, true, false},
                      Schuetzenfall{"RightAtThreeHundredAndOne", 301, true, false, false},
                      Schuetzenfall{"LeftAtThreeHundredFiresRight", -300, true, true, true},
                      Schuetzenfall{"LeftAtThreeHundredAndOne", -301, true, false, false},
                      Schuetzenfall{"ItsLeftEdgeOnTheFiguresRightEdge", 40, true, true, true},
                      Schuetzenfall{"WhollyRightByOnePixel", 41, true, true, false},
                      Schuetzenfall{"OverlappingFiresRightTurned", 10, true, true, true},
                      Schuetzenfall{"NotReady", 100, false, false, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Gegnertakt, AShooterInReachFiresInTheFirstTickAndOnceAfterEachFiringOfTheClock) {
  // High above the figure, so its shots fly over it.
  TestSpiel Spiel(Level({kStart, "16,300,500,40,1,40,1,,,gegner2,0,0,"}), "", 3100);
  Gegnerbilder(Spiel);
  std::vector<long> Schuesse;
  Spiel.Form->NachSpieltakt = [&] {
    for (const auto& Objekt : Objekte) {
      const auto* Schuss = dynamic_cast<const TSchuss*>(Objekt.get());
      // A shooter's shot does not move in the tick that makes it.
      if (Schuss != nullptr && Schuss->X == Schuss->StartX) {
        Schuesse.push_back(static_cast<long>(Spiel.App->Clock().Now()));
      }
    }
  };

  Spiel.Laufe();

  // The clock fires after the tick of the same millisecond.
  EXPECT_EQ(Schuesse, (std::vector<long>{20, 1020, 2020, 3020}));
  EXPECT_EQ(Figur->Lebenspunkte, 2);
}

TEST(Gegnertakt, AnEnemyTouchingTheFigureHurtsItAndStaysAsItWas) {
  TestSpiel Spiel(Level({kStart, "16,100,200,40,1,40,1,,,gegner1,0,0,"}));
  Gegnerbilder(Spiel);
  Spiel.Start();
  Spiel.Takt();
  EXPECT_EQ(Figur->Lebenspunkte, 1);
  EXPECT_TRUE(Figur->Unverwundbar);
  ASSERT_EQ(GegnerListe.size(), 1u);
  EXPECT_EQ(GegnerListe[0]->X, 100);
  EXPECT_EQ(GegnerListe[0]->Lebenspunkte, 2);
}

// ------------------------------------------------------- missing pictures

struct Bildfehlerfall {
  const char* Name;
  const char* Fehlt;
  const char* BildDanach;
};

class SchuetzeOhneBild : public ::testing::TestWithParam<Bildfehlerfall> {};

TEST_P(SchuetzeOhneBild, FiresNothingCountsNothingStaysReadyAndShowsOneErrorBox) {
  const Bildfehlerfall& Fall = GetParam();
  // Overlapping the figure, so it would fire right with its turned pictures.
  TestSpiel Spiel(Level({kStart, "16,110,300,40,1,40,1,,,gegner2,0,0,"}), "", 600);
  Gegnerbilder(Spiel);
  Spiel.Ordner.Entferne(Fall.Fehlt);
  int Takte = 0;
  Spiel.Form->NachSpieltakt = [&] {
    ++Takte;
    EXPECT_EQ(AnzSchuesse, 0);
    EXPECT_EQ(AnzahlObjekte<TSchuss>(), 0);
  };

  Spiel.Laufe();

  EXPECT_EQ(Takte, 30);  // play goes on behind the box
  ASSERT_EQ(GegnerListe.size(), 1u);
  EXPECT_TRUE(GegnerListe[0]->Bereit);
  EXPECT_EQ(GegnerListe[0]->BildAktuell, Fall.BildDanach);
  EXPECT_EQ(AnzahlEintraege(Spiel.App->Log(), "message "), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Gegner, SchuetzeOhneBild,
    ::testing::Values(Bildfehlerfall{"TurnedPicture", "bilder/gegner2_o.bmp", "gegner2"},
                      Bildfehlerfall{"TurnedMask", "bilder/gegner2_o_n.bmp", "gegner2"},
                      // Its own pictures arrived; only the shot's is missing.
                      Bildfehlerfall{"ShotPicture", "bilder/heiltrank.bmp", "gegner2_o"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
