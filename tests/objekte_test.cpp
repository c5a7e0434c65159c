// The places of a level (start marker, checkpoints, teleporters, goal) and the
// six pickups, touched by the figure.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "combat/uFigur.h"
#include "objects/uHandWaffe.h"
#include "objects/uRespawn.h"
#include "objects/uTeleporter.h"
#include "objects/uZiel.h"
#include "support/Testspiel.h"
#include "support/Weltbau.h"

namespace {

// Plays small levels in a TestSpiel and checks what changes when the figure touches a teleporter,
// a checkpoint, the goal or a pickup. A test builds its level from text lines, calls Start, and
// then either advances play with Takt or calls an object's Beruehrt itself. Results are read from
// state shared by the whole game, such as Figur, Objekte, Zeit and Gewonnen, so Start has to come
// before the first use of Figur. The start marker in this line stands first in the levels here,
// which is why ObjektNr counts the objects under test from 1.
const std::string kStart = "1,100,200,40,1,40,1,,,start,";

// ---------------------------------------------------------------- teleporters

struct Fensterfall {
  int Abstand;  // the figure's left edge minus the teleporter's X
  bool Teleportiert;
};

class TeleporterFenster : public ::testing::TestWithParam<Fensterfall> {};

TEST_P(TeleporterFenster, SendsOnlyFromBetweenElevenAndFortyFourPixelsPastItsLeftEdge) {
  // The type 12 teleporter at 2000 sends to the type 13 one at 1000, which stands before it in the
  // level. Their heights differ, 119 and 300, so a jump that moved the figure only sideways would
  // show.
  TestSpiel Spiel(Level({kStart, "13,1000,300,60,1,60,1,4,,start,",
                         "12,2000,119,60,1,60,1,4,,start,"}));
  Spiel.Start();
  StelleFigur(2000 + GetParam().Abstand, 119);
  // These values are markers: none is what a jump would leave behind, so a reset, or a write to
  // the ground values, shows up in the checks below.
  Figur->Sprunggeschwindigkeit = 5.5;
  Zeit = 2.3;
  Bodenhoehe = 55;
  BodenLinks = 1;
  BodenRechts = 2;
  PlattformNr = 3;

  // Called directly instead of through Takt, because a whole update could change the speed, time
  // and ground values set above before they are checked.
  ObjektNr<TTeleporter>(2).Beruehrt(*Figur);

  if (GetParam().Teleportiert) {
    EXPECT_EQ(FigurLinks(), 1025);  // the partner's X + 25
    EXPECT_EQ(Figur->Y, 300);       // level with the partner's top
    EXPECT_EQ(Figur->Sprunggeschwindigkeit, 0.0);
    EXPECT_EQ(Zeit, 0.0);
  } else {
    EXPECT_EQ(FigurLinks(), 2000 + GetParam().Abstand);
    EXPECT_EQ(Figur->Y, 119);
    EXPECT_EQ(Figur->Sprunggeschwindigkeit, 5.5);
    EXPECT_EQ(Zeit, 2.3);
  }
  // The ground stays what it was: the figure falls from its new place.
  EXPECT_EQ(Bodenhoehe, 55);
  EXPECT_EQ(BodenLinks, 1);
  EXPECT_EQ(BodenRechts, 2);
  EXPECT_EQ(PlattformNr, 3);
}

// Both ends of the window are tried from both sides. With the teleporter at 2000, a left edge of
// 2010 or 2045 stays put, while 2011 and 2044 go to 1025.
INSTANTIATE_TEST_SUITE_P(Rand, TeleporterFenster,
                         ::testing::Values(Fensterfall{10, false}, Fensterfall{11, true},
                                           Fensterfall{44, true}, Fensterfall{45, false}));

TEST(Teleporter, AChainOfThreeSendsTheFigureBackOneLinkPerUpdateAndNoFurther) {
  TestSpiel Spiel(Level({kStart, "13,1000,300,60,1,60,1,4,,start,",
                         "12,2000,300,60,1,60,1,4,,start,", "12,3000,300,60,1,60,1,4,,start,"}));
  Spiel.Start();
  // A type 12 teleporter is linked to the one before it in the level, so the links run from the
  // third to the second and from the second to the first.
  ASSERT_EQ(ObjektNr<TTeleporter>(3).Partner, &ObjektNr<TTeleporter>(2));
  ASSERT_EQ(ObjektNr<TTeleporter>(2).Partner, &ObjektNr<TTeleporter>(1));
  // 20 pixels past the third one's left edge, inside the window of 11 to 44. The first jump lands
  // at 2000 + 25, an offset of 25, which is inside the window again and sets off the second jump.
  StelleFigur(3020, 300);

  Spiel.Takt();
  EXPECT_EQ(FigurLinks(), 2025);
  EXPECT_EQ(Figur->Y, 300);
  // Landing at X + 25 lies inside the second one's window.
  Spiel.Takt();
  EXPECT_EQ(FigurLinks(), 1025);
  EXPECT_EQ(Figur->Y, 300);
  // The first has no partner, and nothing leads back.
  Spiel.Takt();
  Spiel.Takt();
  EXPECT_EQ(FigurLinks(), 1025);
  EXPECT_EQ(AnzahlObjekte<TTeleporter>(), 3);
}

// ------------------------------------------------- start marker and checkpoint

TEST(Orte, StartMarkerAndCheckpointStayAfterTouchesAndTheCheckpointStaysActive) {
  // The checkpoint lies exactly on the start marker, so the figure touches both without having to
  // move.
  TestSpiel Spiel(Level({kStart, "10,100,200,40,1,40,1,,,start,"}));
  Spiel.Start();
  EXPECT_FALSE(ObjektNr<TRespawn>(1).Aktiviert);
  const int X = Figur->X;
  // Two updates, because an object that was used up by its first touch or switched off by its
  // second would not be noticed after one.
  Spiel.Takt();
  Spiel.Takt();
  ASSERT_EQ(Objekte.size(), 2u);
  EXPECT_TRUE(ObjektNr<TRespawn>(1).Aktiviert);
  EXPECT_EQ(Figur->X, X);
}

// --------------------------------------------------------------------- goal

TEST(Ziel, TouchingTheGoalWinsWithASoundAndHandsOverToTheMenu) {
  TestSpiel Spiel(Level({kStart, "15,100,200,40,1,40,1,,,start,"}));
  Spiel.Start();
  // Empties the log of what Start wrote, so that the exact comparison at the end sees just the
  // entries of the one update below.
  Spiel.App->Log().Take();
  ASSERT_TRUE(Spiel.Form->timer_run.Enabled());

  Spiel.Takt();

  EXPECT_TRUE(Gewonnen);
  EXPECT_TRUE(MenueAktiv);
  EXPECT_FALSE(Spiel.Form->timer_run.Enabled());
  EXPECT_TRUE(Spiel.Form->Timer_Menue.Enabled());
  // Unlike the checkpoint, the goal is used up by the touch.
  EXPECT_EQ(AnzahlObjekte<TZiel>(), 0);
  // The winning sound is one of ten chosen by Zufallszahl. The test does not fix that number but
  // reads it back and builds the expected file name from it, for example sieg4.wav for 4.
  ASSERT_GE(Zufallszahl, 1);
  ASSERT_LE(Zufallszahl, 10);
  const std::vector<std::string> Erwartet{"wav sounds/sieg" + std::to_string(Zufallszahl) +
                                          ".wav"};
  EXPECT_EQ(Spiel.App->Log().Entries(), Erwartet);
}

// ------------------------------------------------------------ simple pickups

struct Aufsammelfall {
  // Becomes part of the test's name, so it has to be unique in its table and made of characters
  // that googletest accepts there.
  const char* Name;
  std::string Zeile;
  // Set on the figure before the first update; the fields after it are the state expected after
  // two updates.
  int LebenspunkteVorher;
  int Lebenspunkte;
  int AnzLeben;
  int MBAnzahl;
  std::vector<int> Schluessel;
};

class Aufsammeln : public ::testing::TestWithParam<Aufsammelfall> {};

TEST_P(Aufsammeln, TakesEffectOnceAndIsUsedUp) {
  const Aufsammelfall& Fall = GetParam();
  TestSpiel Spiel(Level({kStart, Fall.Zeile}));
  Spiel.Start();
  Figur->Lebenspunkte = Fall.LebenspunkteVorher;
  Figur->Unverwundbar = true;

  Spiel.Takt();
  // The second update would show a pickup that was not removed: the 7 points would become 14, and
  // the 3 lives plus one would become 5 instead of 4.
  Spiel.Takt();

  // Just the start marker is left. The potion is used up even at two points, where it changes
  // nothing.
  EXPECT_EQ(Objekte.size(), 1u);
  EXPECT_EQ(Figur->Lebenspunkte, Fall.Lebenspunkte);
  EXPECT_EQ(Figur->AnzLeben, Fall.AnzLeben);
  EXPECT_EQ(Figur->MBAnzahl, Fall.MBAnzahl);
  EXPECT_EQ(Figur->Schluessel, Fall.Schluessel);
  EXPECT_TRUE(Figur->Unverwundbar);  // no pickup touches it
}

INSTANTIATE_TEST_SUITE_P(
    Sachen, Aufsammeln,
    ::testing::Values(
        Aufsammelfall{"PotionAtOnePoint", "6,100,200,20,1,20,1,,,start,", 1, 2, 3, 0, {}},
        Aufsammelfall{"PotionAtTwoPoints", "6,100,200,20,1,20,1,,,start,", 2, 2, 3, 0, {}},
        Aufsammelfall{"ExtraLife", "9,100,200,20,1,20,1,,,start,", 2, 2, 4, 0, {}},
        Aufsammelfall{"Points", "3,100,200,20,1,20,1,7,,start,", 2, 2, 3, 7, {}},
        Aufsammelfall{"NegativePoints", "3,100,200,20,1,20,1,-3,,start,", 2, 2, 3, -3, {}},
        Aufsammelfall{"Key", "11,100,200,20,1,20,1,7,,start,", 2, 2, 3, 0, {7}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct Nachbarfall {
  const char* Name;
  std::string Zeile;
  // A function rather than a value, because the table is built before there is a figure; Figur is
  // looked up when the test calls it.
  std::function<int()> Wert;
  int Vorher, NachErstem, NachZweitem;
};

class NachbarPickups : public ::testing::TestWithParam<Nachbarfall> {};

TEST_P(NachbarPickups, TwoOverlappingNeighboursTakeEffectInConsecutiveUpdates) {
  const Nachbarfall& Fall = GetParam();
  // The same line twice gives two pickups in exactly the same place, both touched from the first
  // update on.
  TestSpiel Spiel(Level({kStart, Fall.Zeile, Fall.Zeile}));
  Spiel.Start();
  EXPECT_EQ(Fall.Wert(), Fall.Vorher);
  Spiel.Takt();
  EXPECT_EQ(Fall.Wert(), Fall.NachErstem);
  // One update uses up one pickup and leaves its neighbour for the next, so the objects go from 3
  // to 2 to 1, and the extra lives from 3 to 4 to 5. Taking both at once, or losing the second,
  // fails here.
  EXPECT_EQ(Objekte.size(), 2u);
  Spiel.Takt();
  EXPECT_EQ(Fall.Wert(), Fall.NachZweitem);
  EXPECT_EQ(Objekte.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Sachen, NachbarPickups,
    ::testing::Values(
        Nachbarfall{"ExtraLives", "9,100,200,20,1,20,1,,,start,", [] { return Figur->AnzLeben; },
                    3, 4, 5},
        // Two keys of one number give two equal entries.
        Nachbarfall{"KeysOfOneNumber", "11,100,200,20,1,20,1,7,,start,",
                    [] { return static_cast<int>(Figur->Schluessel.size()); }, 0, 1, 2}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ----------------------------------------------------------------- ammunition

TWaffe& GibWaffe(const std::string& Name, int Schuesse, int Max) {
  // Adds a weapon to those carried without putting it into the hand; a caller that wants it there
  // sets AktuelleWaffe. The limit comes before the shots here, whereas THandWaffe takes the shots
  // first. The returned reference stays valid when more weapons are added, since the vector holds
  // pointers and the weapon itself does not move.
  Figur->Waffen.push_back(std::make_unique<TWaffe>(40, 20, Max, 1, Schuesse, 300, Name, Name));
  return *Figur->Waffen.back();
}

struct Munitionsfall {
  const char* Name;
  std::string Fuer;  // the weapon the ammunition is for
  int MgVorher;
  int MgNachher;
};

class Munition : public ::testing::TestWithParam<Munitionsfall> {};

TEST_P(Munition, FillsTheCarriedWeaponOfItsNameUpToTheLimitAndIsUsedUpAnyway) {
  const Munitionsfall& Fall = GetParam();
  TestSpiel Spiel(Level({kStart, "8,100,200,20,1,20,1,5,," + Fall.Fuer + ","}));
  Spiel.Start();
  TWaffe& Mg = GibWaffe("mg", Fall.MgVorher, 100);
  // Facing 1 has pictures of its own, as HandWaffeBlick shows with mg_o. If ammunition refreshed
  // the weapon's picture, it would no longer be the plain "mini" expected below.
  Figur->SetzeRichtung(1);
  Figur->AktuelleWaffe = &GibWaffe("mini", 3, 200);

  Spiel.Takt();

  EXPECT_EQ(Objekte.size(), 1u);
  EXPECT_EQ(Mg.UebrigeSchuesse, Fall.MgNachher);
  EXPECT_EQ(Figur->Waffen.size(), 2u);  // ammunition never brings a weapon
  ASSERT_NE(Figur->AktuelleWaffe, nullptr);
  EXPECT_EQ(Figur->AktuelleWaffe->WaffenName, "mini");
  EXPECT_EQ(Figur->AktuelleWaffe->UebrigeSchuesse, 3);
  EXPECT_EQ(Figur->AktuelleWaffe->BildAktuell, "mini");  // no picture change
}

// The ammunition brings 5 shots: 90 + 5 gives 95, while 98 + 5 would be 103 and stops at the limit
// of 100. For a weapon that is not carried the shots are lost.
INSTANTIATE_TEST_SUITE_P(Sachen, Munition,
                         ::testing::Values(Munitionsfall{"AddsFive", "mg", 90, 95},
                                           Munitionsfall{"CappedAtTheLimit", "mg", 98, 100},
                                           Munitionsfall{"WeaponNotCarried", "laser", 90, 90}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ------------------------------------------------------------ weapon pickups

TEST(HandWaffe, ANewKindGoesIntoTheHandAKnownKindOnlyGainsShots) {
  // Both pickups lie under the figure and are taken in level order, one per update: first the mg,
  // then the laser.
  TestSpiel Spiel(Level({kStart, "4,100,200,30,1,12,1,,,,", "5,100,200,20,1,20,1,,,,"}));
  Spiel.Start();

  Spiel.Takt();
  ASSERT_EQ(Figur->Waffen.size(), 1u);
  TWaffe& Mg = *Figur->Waffen[0];
  EXPECT_EQ(Figur->AktuelleWaffe, &Mg);
  EXPECT_EQ(Mg.WaffenName, "mg");
  EXPECT_EQ(Mg.UebrigeSchuesse, 20);
  EXPECT_EQ(Mg.MaxSchuesse, 100);
  EXPECT_EQ(Mg.Schaden, 1);
  EXPECT_EQ(Mg.Nachladezeit, 300);
  EXPECT_TRUE(Mg.Bereit);
  EXPECT_EQ(Mg.Breite, 30);  // drawn at the size of the pickup
  EXPECT_EQ(Mg.Hoehe, 12);

  Spiel.Takt();
  ASSERT_EQ(Figur->Waffen.size(), 2u);
  EXPECT_EQ(Figur->Waffen[0].get(), &Mg);
  EXPECT_EQ(Figur->Waffen[1]->WaffenName, "laser");
  EXPECT_EQ(Figur->AktuelleWaffe, Figur->Waffen[1].get());

  // 90 shots and the pickup's 20 would make 110, so the limit of 100 is what is checked. Bereit is
  // cleared to show that gaining shots does not cut a reload short.
  Mg.UebrigeSchuesse = 90;
  Mg.Bereit = false;
  // The numbers after the position and size are shots, limit, damage and reload time, then the
  // pickup's own picture and the weapon's name. Its size of 20 by 20 differs from the carried 30
  // by 12, so a copied size would show.
  THandWaffe NochEinMg(100, 200, 20, 20, 20, 100, 1, 300, "mg", "mg");
  NochEinMg.Beruehrt(*Figur);
  EXPECT_EQ(Figur->Waffen.size(), 2u);
  EXPECT_EQ(Mg.UebrigeSchuesse, 100);
  EXPECT_FALSE(Mg.Bereit);
  EXPECT_EQ(Figur->AktuelleWaffe->WaffenName, "laser");
  EXPECT_EQ(Mg.Breite, 30);  // the carried weapon keeps its own numbers
}

struct Blickfall {
  int Richtung;
  const char* Bild;
};

class HandWaffeBlick : public ::testing::TestWithParam<Blickfall> {};

TEST_P(HandWaffeBlick, ANewWeaponShowsThePicturesOfTheFiguresFacing) {
  TestSpiel Spiel(Level({kStart, "4,100,200,40,1,20,1,,,,"}));
  Spiel.Start();
  // Has to come before the update, because the new weapon takes its picture from the way the
  // figure faces when it is picked up.
  Figur->SetzeRichtung(GetParam().Richtung);
  Spiel.Takt();
  ASSERT_NE(Figur->AktuelleWaffe, nullptr);
  EXPECT_EQ(Figur->AktuelleWaffe->BildAktuell, GetParam().Bild);
}

INSTANTIATE_TEST_SUITE_P(Sachen, HandWaffeBlick,
                         ::testing::Values(Blickfall{0, "mg"}, Blickfall{1, "mg_o"},
                                           Blickfall{2, "mg"}));

TEST(HandWaffe, AKnownKindPickedUpWithAnEmptyHandLeavesTheHandEmpty) {
  TestSpiel Spiel(Level({kStart}));
  Spiel.Start();
  // Carried but not in the hand, as GibWaffe leaves AktuelleWaffe alone. The pickup then takes the
  // path for a known kind, which adds 20 shots to 0 and does not touch the hand.
  TWaffe& Mg = GibWaffe("mg", 0, 100);
  THandWaffe Aufheben(100, 200, 40, 20, 20, 100, 1, 300, "mg", "mg");
  Aufheben.Beruehrt(*Figur);
  EXPECT_EQ(Mg.UebrigeSchuesse, 20);
  EXPECT_EQ(Figur->AktuelleWaffe, nullptr);
}

TEST(HandWaffe, ANewWeaponStartsWithThePickupsShotsEvenAboveItsLimit) {
  TestSpiel Spiel(Level({kStart}));
  Spiel.Start();
  // 150 shots against a limit of 100. The limit holds back shots added to a carried weapon, not
  // those a new one starts with.
  THandWaffe Aufheben(100, 200, 40, 20, 150, 100, 1, 300, "mg", "mg");
  Aufheben.Beruehrt(*Figur);
  ASSERT_NE(Figur->AktuelleWaffe, nullptr);
  EXPECT_EQ(Figur->AktuelleWaffe->UebrigeSchuesse, 150);
}

TEST(HandWaffe, AMissingWeaponPictureLeavesWeaponsAndHandAsTheyWere) {
  TestSpiel Spiel(Level({kStart}));
  Spiel.Start();
  TWaffe& Mg = GibWaffe("mg", 5, 100);
  Figur->AktuelleWaffe = &Mg;
  // The pickup shows a picture of its own; the weapon's mask is missing.
  THandWaffe Aufheben(100, 200, 40, 20, 10, 50, 2, 800, "start", "laser");
  // Removed after the pickup was built, so the exception can come only from Beruehrt, when it
  // makes the weapon.
  Spiel.Ordner.Entferne("bilder/laser_n.bmp");
  EXPECT_ANY_THROW(Aufheben.Beruehrt(*Figur));
  // The new weapon's pictures have to load before the list or the hand changes; otherwise a
  // half-made laser would be left behind.
  EXPECT_EQ(Figur->Waffen.size(), 1u);
  EXPECT_EQ(Figur->AktuelleWaffe, &Mg);
}

}  // namespace
