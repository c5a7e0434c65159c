// Damage, lost lives, the put-back after a lost life and the invulnerability
// that lasts until the clock's next firing.

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "combat/uFigur.h"
#include "objects/uRespawn.h"
#include "support/Testspiel.h"
#include "support/Weltbau.h"

namespace {

// Checks how a hit changes the shared Figur's points, lives, place and invulnerability. The first
// three suites start a small level, move the figure to 500,300, set its fields by hand and call
// Verwunden or LebenVerlieren directly. The last suite instead plays scripted key taps and judges
// a log written after each game tick. A put-back is read from the position: with kStart as the
// only marker, the figure is at 100,200 after it and still at 500,300 without it.
const std::string kStart = "1,100,200,40,1,40,1,,,start,";

// --------------------------------------------------------------- state table

struct Trefferfall {
  // Becomes part of the test's name, so GoogleTest needs it to be unique in the table and made of
  // letters, digits or underscores.
  const char* Name;
  int Lebenspunkte;
  bool Unverwundbar;
  int Schaden;
  int LebenspunkteNachher;
  bool UnverwundbarNachher;
  bool LebenVerloren;
};

class Verwunden : public ::testing::TestWithParam<Trefferfall> {};

TEST_P(Verwunden, FollowsTheStateTable) {
  const Trefferfall& Fall = GetParam();
  TestSpiel Spiel(Level({kStart}));
  Spiel.Start();
  StelleFigur(500, 300);
  Figur->Lebenspunkte = Fall.Lebenspunkte;
  Figur->Unverwundbar = Fall.Unverwundbar;

  Figur->Verwunden(Fall.Schaden);

  EXPECT_EQ(Figur->Lebenspunkte, Fall.LebenspunkteNachher);
  EXPECT_EQ(Figur->Unverwundbar, Fall.UnverwundbarNachher);
  EXPECT_EQ(Figur->AnzLeben, Fall.LebenVerloren ? 2 : 3);
  EXPECT_EQ(FigurLinks(), Fall.LebenVerloren ? 100 : 500);
  EXPECT_EQ(Figur->Y, Fall.LebenVerloren ? 200 : 300);
  // The clock must be running in every row, whether the hit did nothing, took a point or cost a
  // life.
  EXPECT_TRUE(Spiel.Form->tmrUnverwundbar.Enabled());
}

// Every mix of one or two points, vulnerable or not, hit by one or two. An invulnerable figure
// ignores the hit. A vulnerable one with a point left (2 - 1 = 1) stays where it is and turns
// invulnerable. With none left (2 - 2 = 0, 1 - 2 = -1) it loses a life, returns to the marker with
// 2 points and stays vulnerable.
INSTANTIATE_TEST_SUITE_P(
    Zustaende, Verwunden,
    ::testing::Values(Trefferfall{"TwoVulnerableHitOne", 2, false, 1, 1, true, false},
                      Trefferfall{"TwoVulnerableHitTwo", 2, false, 2, 2, false, true},
                      Trefferfall{"OneInvulnerableHitOne", 1, true, 1, 1, true, false},
                      Trefferfall{"OneInvulnerableHitTwo", 1, true, 2, 1, true, false},
                      Trefferfall{"TwoInvulnerableHitOne", 2, true, 1, 2, true, false},
                      Trefferfall{"TwoInvulnerableHitTwo", 2, true, 2, 2, true, false},
                      Trefferfall{"OneVulnerableHitOne", 1, false, 1, 2, false, true},
                      Trefferfall{"OneVulnerableHitTwo", 1, false, 2, 2, false, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ------------------------------------------------------------------ put-back

struct Ruecksetzfall {
  const char* Name;
  std::vector<std::string> Zeilen;
  std::vector<std::size_t> Aktivieren;  // checkpoints touched, in this order
  std::optional<std::pair<int, int>> Ziel;  // left edge and top after the loss
};

class Ruecksetzen : public ::testing::TestWithParam<Ruecksetzfall> {};

TEST_P(Ruecksetzen, GoesToTheLastActiveCheckpointElseTheLastStartMarkerElseNowhere) {
  const Ruecksetzfall& Fall = GetParam();
  std::string Text = std::to_string(Fall.Zeilen.size()) + "\n";
  for (const std::string& Zeile : Fall.Zeilen) Text += Zeile + "\n";
  TestSpiel Spiel(Text + "hg\n");
  Spiel.Start();
  // The indices count the object lines from 0. In the first case {2, 1} touches kPunktB before
  // kPunktA, so kPunktB can win only by its place in the file.
  for (std::size_t i : Fall.Aktivieren) ObjektNr<TRespawn>(i).Beruehrt(*Figur);
  StelleFigur(500, 300);
  // Nonzero jump speed and Zeit tell a put-back, which clears both, from staying put, which leaves
  // both as they were.
  Figur->Sprunggeschwindigkeit = 4.0;
  Zeit = 1.7;
  // Set beforehand to show that losing a life does not clear the flag. The vulnerable figures in
  // the hit table were vulnerable before their loss too.
  Figur->Unverwundbar = true;

  Figur->LebenVerlieren();

  EXPECT_EQ(Figur->AnzLeben, 2);
  EXPECT_EQ(Figur->Lebenspunkte, 2);
  EXPECT_TRUE(Figur->Unverwundbar);
  if (Fall.Ziel) {
    EXPECT_EQ(FigurLinks(), Fall.Ziel->first);
    EXPECT_EQ(Figur->Y, Fall.Ziel->second);
    EXPECT_EQ(Figur->Sprunggeschwindigkeit, 0.0);
    EXPECT_EQ(Zeit, 0.0);
  } else {
    EXPECT_EQ(FigurLinks(), 500);
    EXPECT_EQ(Figur->Y, 300);
    EXPECT_EQ(Figur->Sprunggeschwindigkeit, 4.0);
    EXPECT_EQ(Zeit, 1.7);
  }
}

const std::string kPunktA = "10,1000,300,40,1,40,1,,,start,";
const std::string kPunktB = "10,2000,400,40,1,40,1,,,start,";

INSTANTIATE_TEST_SUITE_P(
    Ziele, Ruecksetzen,
    ::testing::Values(
        Ruecksetzfall{"LaterInTheFileWinsOverTouchedLast", {kStart, kPunktA, kPunktB}, {2, 1},
                      std::pair{2000, 400}},
        Ruecksetzfall{"OnlyActiveCheckpoint", {kStart, kPunktA, kPunktB}, {1},
                      std::pair{1000, 300}},
        Ruecksetzfall{"NoActiveCheckpointLastStartMarker",
                      {kStart, kPunktA, "1,3000,500,40,1,40,1,,,start,", kPunktB},
                      {},
                      std::pair{3000, 500}},
        Ruecksetzfall{"NeitherStaysPut", {kPunktA, kPunktB}, {}, std::nullopt}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct Lebensfall {
  int AnzLeben;
  bool Zurueckgesetzt;
};

class LetzteLeben : public ::testing::TestWithParam<Lebensfall> {};

// Starting with 1 life leaves 0 and still moves the figure to 100. Starting with 0 leaves -1 and
// the figure stays at 500, yet its points are refilled to 2 all the same.
TEST_P(LetzteLeben, TheLastLifeStillPutsBackAndBelowZeroNothingMoves) {
  TestSpiel Spiel(Level({kStart}));
  Spiel.Start();
  StelleFigur(500, 300);
  Figur->AnzLeben = GetParam().AnzLeben;
  Figur->Lebenspunkte = 1;
  Figur->LebenVerlieren();
  EXPECT_EQ(Figur->AnzLeben, GetParam().AnzLeben - 1);
  EXPECT_EQ(Figur->Lebenspunkte, 2);
  EXPECT_EQ(FigurLinks(), GetParam().Zurueckgesetzt ? 100 : 500);
}

INSTANTIATE_TEST_SUITE_P(Leben, LetzteLeben,
                         ::testing::Values(Lebensfall{3, true}, Lebensfall{1, true},
                                           Lebensfall{0, false}));

// ------------------------------------------------------- invulnerability clock

struct Uhrfall {
  int Losgehen;     // when the figure steps into the enemy (two taps)
  long Treffer;     // the tick that hits first
  long Verloren;    // the tick that costs a life
};

class Unverwundbarkeit : public ::testing::TestWithParam<Uhrfall> {};

TEST_P(Unverwundbarkeit, LastsUntilTheClocksNextFiringNotAFixedTime) {
  const Uhrfall& Fall = GetParam();
  const std::string Skript = std::to_string(Fall.Losgehen) + " tap right\n" +
                             std::to_string(Fall.Losgehen + 20) + " tap right\n";
  // An enemy that never moves, right beside the start, reaching from the floor up.
  TestSpiel Spiel(Level({kStart, "16,150,200,40,1,200,1,,,wache,0,0,"}), Skript,
                  Fall.Verloren + 40);
  Spiel.Ordner.Bild("wache", 40, 200, 0xC00000);
  struct Stand {
    long t;
    int Lebenspunkte;
    bool Unverwundbar;
    int AnzLeben;
  };
  std::vector<Stand> Verlauf;
  // Samples the state after each game tick; the checks below work on these samples once the run is
  // over.
  Spiel.Form->NachSpieltakt = [&] {
    Verlauf.push_back({static_cast<long>(Spiel.App->Clock().Now()), Figur->Lebenspunkte,
                       Figur->Unverwundbar, Figur->AnzLeben});
  };

  Spiel.Laufe();

  std::optional<long> ErsterTreffer, LebenWeg;
  for (const Stand& S : Verlauf) {
    if (!ErsterTreffer && S.Lebenspunkte == 1) ErsterTreffer = S.t;
    // Has to come before the check below: the tick that costs the life already shows 2 points
    // again and must not count as part of the protected stretch.
    if (!LebenWeg && S.AnzLeben == 2) LebenWeg = S.t;
    if (ErsterTreffer && !LebenWeg) {
      EXPECT_TRUE(S.Unverwundbar) << "at " << S.t;
      EXPECT_EQ(S.Lebenspunkte, 1) << "at " << S.t;
    }
  }
  // An optional that was never filled compares unequal to any number, so a hit that never came
  // fails here too.
  EXPECT_EQ(ErsterTreffer, Fall.Treffer);
  EXPECT_EQ(LebenWeg, Fall.Verloren);
  // Put back at the start, clear of the enemy, with full points.
  EXPECT_EQ(Figur->AnzLeben, 2);
  EXPECT_EQ(Figur->Lebenspunkte, 2);
  EXPECT_EQ(FigurLinks(), 100);
}

// The first hit comes 40 ms after Losgehen, the second 20 ms after the clock fires at 5000 or
// 10000. A hit at 40 thus protects for 4960 ms, one at 4900 for only 100 ms. The tick at 5000
// itself must still find the figure invulnerable.
INSTANTIATE_TEST_SUITE_P(Uhr, Unverwundbarkeit,
                         ::testing::Values(Uhrfall{0, 40, 5020},       // almost 5 s
                                           Uhrfall{4860, 4900, 5020},  // 100 ms
                                           Uhrfall{5000, 5040, 10020}));

}  // namespace
