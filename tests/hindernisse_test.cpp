// Fixed obstacles, moving platforms and doors: landing, head bumps, push-backs,
// deadly touches and doors that open with a key.

#include <gtest/gtest.h>

#include "combat/uFigur.h"
#include "objects/uBewegtesHinderniss.h"
#include "objects/uHinderniss.h"
#include "objects/uRespawn.h"
#include "objects/uTuer.h"
#include "support/Spielhilfen.h"
#include "support/Testspiel.h"
#include "support/Weltbau.h"

namespace {

// Y is a top edge and grows upward, so the figure put at 200 falls to the floor. In levels that
// list this line first it takes index 0 of Objekte, and the objects under test start at 1.
const std::string kStart = "1,100,200,40,1,40,1,,,start,";

// One of each solid kind, 100 x 40 with its top at 300: a fixed obstacle at
// 1000, a platform standing still at 2000 and a door (key 5) at 3000.
const std::string kFest = "7,1000,300,100,1,40,1,,false,block,1,";
// The 2 after the picture name is the number a landing writes to PlattformNr. The last two fields
// are the speed, 0 and 0 here, so the platform keeps its place while a case is set up.
const std::string kPlattform = "2,2000,300,100,1,40,1,,false,block,2,0,5000,0,5000,0,0,";
const std::string kTuer = "14,3000,300,100,1,40,1,,,block,0,";
// The values double as indexes into Objekte, so they must follow the order of the lines in
// Hindernisfall's level, with the start line at 0.
enum Art { Fest = 1, Plattform = 2, Tuer = 3 };
constexpr int kOben = 300;
constexpr int kUnten = 260;

// Gives each case a started game with the three solid kinds and known values in the globals that a
// touch reads or writes. The cases then call Beruehrt directly, so no tick moves or clamps the
// figure in between.
class Hindernisfall {
 public:
  Hindernisfall() : Spiel(Level({kStart, kFest, kPlattform, kTuer})) {
    Spiel.Start();
    // These are set after Start so that starting the game cannot overwrite them. 39, 0, 10000 and
    // 77 are marks: a case that still finds them knows the touch left them alone. With both deltas
    // at 0 a case sets just the movement it is about.
    Bodenhoehe = 39;
    BodenLinks = 0;
    BodenRechts = 10000;
    PlattformNr = 77;
    DeltaX = 0;
    DeltaY = 0;
  }
  // Platforms and doors are fetched as THinderniss too, so one test body can run over all three
  // kinds.
  THinderniss& Objekt(Art A) { return ObjektNr<THinderniss>(A); }
  TestSpiel Spiel;
};

// ------------------------------------------------------------------- landing

struct Landefall {
  Art A;
  // The reach is the fall speed plus 5, exclusive: with DeltaY -8 that is 13, so 12 px lands and
  // 13 does not.
  int Abstand;  // the obstacle's top above the figure's bottom
  bool Landet;
  // A fixed obstacle writes -1 even when the figure misses the landing, a platform writes its own
  // number only on landing, and a door leaves the 77.
  int PlattformNr;
};

class Landen : public ::testing::TestWithParam<Landefall> {};

TEST_P(Landen, AFallingFigureWithinDeltaYPlusFiveBelowTheTopMakesItTheGround) {
  const Landefall& Fall = GetParam();
  Hindernisfall H;
  THinderniss& O = H.Objekt(Fall.A);
  // The figure is 80 high, so adding 80 turns the wanted bottom edge into its top: for 12 px, 300
  // - 12 + 80 = 368, which puts the bottom at 288.
  StelleFigur(O.X + 30, kOben - Fall.Abstand + 80);
  const int Y = Figur->Y;
  DeltaY = -8;

  O.Beruehrt(*Figur);

  // The ground lies one pixel above the obstacle's top, at 301, and holds just across the
  // obstacle's width. A miss must leave all three ground values at their marks.
  EXPECT_EQ(Bodenhoehe, Fall.Landet ? kOben + 1 : 39);
  EXPECT_EQ(BodenLinks, Fall.Landet ? O.X : 0);
  EXPECT_EQ(BodenRechts, Fall.Landet ? O.X + 100 : 10000);
  EXPECT_EQ(PlattformNr, Fall.PlattformNr);
  EXPECT_EQ(Figur->Y, Y);  // the ground clamp moves it later
  EXPECT_EQ(FigurLinks(), O.X + 30);
}

INSTANTIATE_TEST_SUITE_P(Hindernisse, Landen,
                         ::testing::Values(Landefall{Fest, 12, true, -1},
                                           Landefall{Fest, 13, false, -1},
                                           Landefall{Plattform, 12, true, 2},
                                           Landefall{Plattform, 13, false, 77},
                                           Landefall{Tuer, 12, true, 77},
                                           Landefall{Tuer, 13, false, 77}));

// ----------------------------------------------------------------- head bump

struct Kopffall {
  Art A;
  // The underside is at 260 and DeltaY is 10, so the reach is 10 + 5, exclusive: a top at 274
  // bumps, one at 275 does not.
  int Oben;  // the figure's top
  bool Stoesst;
  // A bump leaves -1 on a fixed obstacle but 0 on a platform or door; without a bump the 12 set by
  // the test stays.
  double Geschwindigkeit;
};

class Kopfstoss : public ::testing::TestWithParam<Kopffall> {};

TEST_P(Kopfstoss, ARisingFigureEndsTwoPixelsBelowTheUndersideWithItsKindsSpeed) {
  const Kopffall& Fall = GetParam();
  Hindernisfall H;
  THinderniss& O = H.Objekt(Fall.A);
  StelleFigur(O.X + 30, Fall.Oben);
  Figur->Sprunggeschwindigkeit = 12.0;
  Zeit = 1.5;
  DeltaY = 10;

  O.Beruehrt(*Figur);

  // A bump puts the top at 258. Zeit and the ground height must come through unchanged, as the
  // touch alters just position and speed.
  EXPECT_EQ(Figur->Y, Fall.Stoesst ? kUnten - 2 : Fall.Oben);
  EXPECT_EQ(Figur->Sprunggeschwindigkeit, Fall.Geschwindigkeit);
  EXPECT_EQ(Zeit, 1.5);
  EXPECT_EQ(Bodenhoehe, 39);
}

INSTANTIATE_TEST_SUITE_P(Hindernisse, Kopfstoss,
                         ::testing::Values(Kopffall{Fest, kUnten + 14, true, -1.0},
                                           Kopffall{Fest, kUnten + 15, false, 12.0},
                                           Kopffall{Plattform, kUnten + 14, true, 0.0},
                                           Kopffall{Tuer, kUnten + 14, true, 0.0}));

// ----------------------------------------------------------------- push-back

struct Stossfall {
  const char* Name;
  Art A;
  // The sign picks the side: moving right tests the figure's right edge against the left side,
  // moving left the opposite pair, and 0 pushes nowhere.
  int DeltaX;
  int Links;  // the figure's left edge, relative to the obstacle's X
  int LinksNachher;
};

class Zurueckstossen : public ::testing::TestWithParam<Stossfall> {};

TEST_P(Zurueckstossen, AFigureLessThanTwentyPixelsInsideASideIsPushedOut) {
  const Stossfall& Fall = GetParam();
  Hindernisfall H;
  THinderniss& O = H.Objekt(Fall.A);
  // With its top level with the obstacle's and DeltaY at 0, the figure can neither land nor bump
  // its head, which leaves the sideways push alone to be seen.
  StelleFigur(O.X + Fall.Links, kOben);
  DeltaX = Fall.DeltaX;

  O.Beruehrt(*Figur);

  EXPECT_EQ(FigurLinks(), O.X + Fall.LinksNachher);
  EXPECT_EQ(Figur->Y, kOben);
}

// The figure is 40 wide and the obstacles 100: a right edge 10 px inside the
// left side is a left edge at -30; a left edge 10 px inside the right side is 90.
INSTANTIATE_TEST_SUITE_P(
    Hindernisse, Zurueckstossen,
    ::testing::Values(Stossfall{"RightEdgeTenInsideEndsElevenLeft", Fest, 10, -30, -51},
                      Stossfall{"RightEdgeNineteenInside", Fest, 10, -21, -51},
                      Stossfall{"RightEdgeTwentyInsideStays", Fest, 10, -20, -20},
                      Stossfall{"StandingStillStays", Fest, 0, -30, -30},
                      Stossfall{"LeftEdgeTenInsideEndsTwelveRight", Fest, -10, 90, 112},
                      Stossfall{"LeftEdgeNineteenInside", Fest, -10, 81, 112},
                      Stossfall{"LeftEdgeTwentyInsideStays", Fest, -10, 80, 80},
                      Stossfall{"PlatformPushesLikeAWall", Plattform, 10, -30, -51},
                      Stossfall{"ClosedDoorPushesLikeAWall", Tuer, -10, 90, 112}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Hindernisse, EveryTouchOfAFixedObstacleSetsPlattformNrToMinusOne) {
  Hindernisfall H;
  StelleFigur(1030, 280);  // inside, not moving: nothing else happens
  H.Objekt(Fest).Beruehrt(*Figur);
  EXPECT_EQ(PlattformNr, -1);
  EXPECT_EQ(FigurLinks(), 1030);
  EXPECT_EQ(Figur->Y, 280);
}

// Two ground blocks meeting at x 1100 (tops at 300). A figure falling onto
// them while walking right, its front F px past the joint: under 20 px the
// right-hand block becomes the ground and also pushes the figure back off
// itself, so it stands beside its ground and falls on into the blocks.
TEST(Hindernisse, LandingJustPastAJointPushesTheFigureOffItsGroundAndItSinks) {
  // The cases sit on both sides of the 20 px limit. With 1 px past the joint the left edge goes
  // from 1061 to 1049, so the right edge ends at 1089, short of the block that starts at 1100.
  // With 20 px nothing is pushed and the landing holds.
  const struct {
    int Vorn;  // the figure's front past the joint
    bool Sinkt;
  } Faelle[] = {{-10, false}, {1, true}, {19, true}, {20, false}};
  for (const auto& Fall : Faelle) {
    SCOPED_TRACE(Fall.Vorn);
    TestSpiel Spiel(Level({kStart, "7,1000,300,100,1,40,1,,false,block,1,",
                           "7,1100,300,100,1,40,1,,false,block,2,"}));
    Spiel.Start();
    Hinstellen(1100 + Fall.Vorn - 40, 300 - 5 + 80);  // bottom 5 px into the tops
    DeltaX = 10;
    DeltaY = -8;

    Spiel.Form->Aktualisieren();

    if (Fall.Sinkt) {
      EXPECT_EQ(FigurLinks(), 1100 - 11 - 40);
      EXPECT_EQ(Bodenhoehe, 0);
      EXPECT_LT(Figur->Y - Figur->Hoehe, 300);
    } else {
      EXPECT_EQ(FigurLinks(), 1100 + Fall.Vorn - 40);
      // A normal landing: the step lifts the bottom from 295 to the ground height 301, so the top
      // is at 381.
      EXPECT_EQ(Figur->Y, 300 + 1 + 80);
    }
  }
}

// ------------------------------------------------------- platforms in play

TEST(Plattform, APlatformMovingIntoAStandingFigureNeitherPushesNorCarriesIt) {
  TestSpiel Spiel(Level({kStart, "2,300,100,100,1,40,1,,false,block,1,0,5000,0,5000,-5,0,"}));
  Spiel.Start();
  for (int i = 0; i < 15; ++i) Spiel.Takt();  // the figure lands on the floor
  ASSERT_EQ(Figur->Y, 119);
  // Counts ticks with real overlap, so the checks in the loop cannot pass merely because the
  // platform never arrived. A 100 px platform crosses a 40 px figure in about 28 ticks at 5 px
  // each, well over the 20 asked for.
  int Ueberlappt = 0;
  for (int i = 0; i < 45; ++i) {
    Spiel.Takt();
    Ueberlappt += Ueberlappen(*Objekte[1], *Figur);
    EXPECT_EQ(FigurLinks(), 100);
    EXPECT_EQ(Figur->Y, 119);
    EXPECT_NE(PlattformNr, 1);
  }
  EXPECT_GT(Ueberlappt, 20);
}

// The platform moves 2 px a tick, so ten ticks after the landing must carry the figure 20 px.
// While riding, the figure's bottom is 3 px above the platform's top, not the 1 px that a single
// touch sets as ground.
TEST(Plattform, AFigureFallingOntoAPlatformRidesIt) {
  TestSpiel Spiel(Level({"1,100,300,40,1,40,1,,,start,",
                         "2,80,200,100,1,40,1,,false,block,1,0,5000,0,5000,2,0,"}));
  Spiel.Start();
  for (int i = 0; i < 10; ++i) Spiel.Takt();
  ASSERT_EQ(PlattformNr, 1);
  const int Links = FigurLinks();
  const int Y = Figur->Y;
  for (int i = 0; i < 10; ++i) Spiel.Takt();
  EXPECT_EQ(FigurLinks(), Links + 20);
  EXPECT_EQ(Figur->Y, Y);
  EXPECT_EQ(Figur->Y - Figur->Hoehe, Objekte[1]->Y + 3);
}

// ------------------------------------------------------------ deadly touches

struct Todesfall {
  const char* Name;
  std::size_t Index;
  int PlattformNr;
};

class Toedlich : public ::testing::TestWithParam<Todesfall> {};

TEST_P(Toedlich, CostsALifeEvenWhileInvulnerableAndKeepsTheInvulnerability) {
  TestSpiel Spiel(Level({kStart, "10,500,300,40,1,40,1,,,start,",
                         "7,2000,300,100,1,40,1,,true,block,2,",
                         "2,3000,300,100,1,40,1,,true,block,3,0,5000,0,5000,0,0,"}));
  Spiel.Start();
  // Touching the respawn point first makes 500, 300 the place a death returns to, away from the
  // level's start at 100, 200, so the position check can tell the two apart.
  ObjektNr<TRespawn>(1).Beruehrt(*Figur);
  StelleFigur(Objekte[GetParam().Index]->X + 30, 300);
  // One life point left shows that losing a life fills them up again to 2. Unverwundbar is set
  // because a deadly obstacle must ignore it and also leave it set.
  Figur->Lebenspunkte = 1;
  Figur->Unverwundbar = true;
  PlattformNr = 77;

  Objekte[GetParam().Index]->Beruehrt(*Figur);

  EXPECT_EQ(Figur->AnzLeben, 2);
  EXPECT_EQ(Figur->Lebenspunkte, 2);
  EXPECT_TRUE(Figur->Unverwundbar);
  EXPECT_EQ(FigurLinks(), 500);
  EXPECT_EQ(Figur->Y, 300);
  EXPECT_EQ(PlattformNr, GetParam().PlattformNr);
}

INSTANTIATE_TEST_SUITE_P(Hindernisse, Toedlich,
                         ::testing::Values(Todesfall{"FixedObstacle", 2, -1},
                                           Todesfall{"MovingObstacle", 3, 77}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Toedlich, TheLastLifeLostOnADeadlyObstacleStillPutsBackAndEndsTheGame) {
  TestSpiel Spiel(Level({"1,100,400,40,1,40,1,,,start,", "7,100,200,40,1,40,1,,true,block,1,"}));
  Spiel.Start();
  StelleFigur(100, 200);
  Figur->AnzLeben = 1;
  // Takes out the log entries made so far, so that the count at the end covers the tick alone.
  Spiel.App->Log().Take();

  Spiel.Takt();

  EXPECT_EQ(Figur->AnzLeben, 0);
  EXPECT_EQ(FigurLinks(), 100);
  EXPECT_EQ(Figur->Y, 400);
  EXPECT_TRUE(MenueAktiv);
  EXPECT_FALSE(Spiel.Form->timer_run.Enabled());
  EXPECT_EQ(AnzahlEintraege(Spiel.App->Log(), "wav sounds/verloren"), 1);
}

// The level has no start line and no respawn point, so the figure stays on the block and each tick
// takes another of its three lives. The game timer must run on until the last one is gone.
TEST(Toedlich, WithNowhereToGoBackADeadlyObstacleTakesALifeEveryTick) {
  TestSpiel Spiel(Level({"7,100,200,40,1,40,1,,true,block,0,"}));
  Spiel.Start();
  Spiel.Takt();
  EXPECT_EQ(Figur->AnzLeben, 2);
  Spiel.Takt();
  EXPECT_EQ(Figur->AnzLeben, 1);
  EXPECT_TRUE(Spiel.Form->timer_run.Enabled());
  Spiel.Takt();
  EXPECT_EQ(Figur->AnzLeben, 0);
  EXPECT_FALSE(Spiel.Form->timer_run.Enabled());
}

// ---------------------------------------------------------------------- doors

struct Tuerfall {
  const char* Name;
  std::string Zeile;
  int Schluessel;
  // Kind 14 switches to the fixed picture "d", while kind 17 adds "_o" to the name of its own
  // picture.
  const char* BildOffen;
};

class TuerMitSchluessel : public ::testing::TestWithParam<Tuerfall> {};

TEST_P(TuerMitSchluessel, OpensAtTheFirstTouchUnblockedShowsItsOpenPicturesAndKeepsTheKey) {
  const Tuerfall& Fall = GetParam();
  // Two doors of the same number: one key opens both.
  TestSpiel Spiel(Level({kStart, Fall.Zeile, Fall.Zeile}));
  Spiel.Ordner.Bild("tuer", 40, 100, 0x603000);
  Spiel.Ordner.Bild("tuer_o", 40, 100, 0x301800);
  Spiel.Start();
  // The fitting key stands second, so a door has to look through the whole list and not just at
  // its first entry.
  Figur->Schluessel = {3, Fall.Schluessel};
  // The third pass touches the first door again, now already open: it must stay open, keep its
  // picture and still let the figure through.
  for (std::size_t i : {1u, 2u, 1u}) {
    TTuer& Tuer = ObjektNr<TTuer>(i);
    StelleFigur(Tuer.X - 30, 300);  // right edge 10 px inside: a wall would push
    DeltaX = 10;
    Tuer.Beruehrt(*Figur);
    EXPECT_TRUE(Tuer.Offen);
    EXPECT_EQ(Tuer.BildAktuell, Fall.BildOffen);
    EXPECT_EQ(FigurLinks(), Tuer.X - 30);
  }
  EXPECT_EQ(Figur->Schluessel, (std::vector<int>{3, Fall.Schluessel}));
}

INSTANTIATE_TEST_SUITE_P(
    Tueren, TuerMitSchluessel,
    ::testing::Values(Tuerfall{"FixedKeyFive", "14,1000,300,40,1,100,1,,,tuer,0,", 5, "d"},
                      Tuerfall{"OwnKeyAndPicture", "17,1000,300,40,1,100,1,9,,tuer,0,", 9,
                               "tuer_o"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Tuer, WithoutItsKeyADoorStaysClosedAndBlocks) {
  TestSpiel Spiel(Level({kStart, "17,1000,300,40,1,100,1,9,,tuer,0,"}));
  Spiel.Ordner.Bild("tuer", 40, 100, 0x603000);
  Spiel.Start();
  TTuer& Tuer = ObjektNr<TTuer>(1);
  // Tried with no keys and with two wrong ones; 5 opens doors of kind 14 but not this one, which
  // asks for 9. Each pass places the figure anew because the closed door pushes it from 970 to
  // 949, that is 1000 - 11 - 40.
  for (const std::vector<int>& Schluessel : {std::vector<int>{}, std::vector<int>{5, 8}}) {
    Figur->Schluessel = Schluessel;
    StelleFigur(970, 300);
    DeltaX = 10;
    Tuer.Beruehrt(*Figur);
    EXPECT_FALSE(Tuer.Offen);
    EXPECT_EQ(Tuer.BildAktuell, "tuer");
    EXPECT_EQ(FigurLinks(), 949);
  }
}

TEST(Tuer, AMissingOpenPictureStillLeavesTheDoorOpen) {
  TestSpiel Spiel(Level({kStart, "17,1000,300,40,1,100,1,9,,tuer,0,"}));
  Spiel.Ordner.Bild("tuer", 40, 100, 0x603000);
  Spiel.Start();
  TTuer& Tuer = ObjektNr<TTuer>(1);
  Figur->Schluessel = {9};
  StelleFigur(970, 300);
  DeltaX = 10;
  // The picture tuer_o is left out on purpose, so the first touch throws. The door must already
  // count as open by then, and the second touch must pass without throwing or pushing.
  EXPECT_ANY_THROW(Tuer.Beruehrt(*Figur));
  EXPECT_TRUE(Tuer.Offen);
  Tuer.Beruehrt(*Figur);
  EXPECT_EQ(FigurLinks(), 970);  // open doors never block
}

}  // namespace
