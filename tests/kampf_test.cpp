// Weapons and shots: the reload cycle on the weapons' own timers, what a shot
// does to the figure and to enemies, and the kill.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/uFigur.h"
#include "combat/uGegner.h"
#include "combat/uSchuss.h"
#include "objects/uHandWaffe.h"
#include "support/Testspiel.h"
#include "support/Weltbau.h"

namespace {

using platform::Key;

// Plays tiny levels tick by tick and checks what firing does to weapons, shots, enemies and the
// figure. Start or Laufe loads the level and fills the globals Figur, Objekte, GegnerListe and
// AnzSchuesse, so weapons can be handed out and the figure placed only after Start. A shot clears
// Bereit on its weapon and starts the form's timer for that kind; the timer's handler sets Bereit
// again and stops the timer. Longer runs take their keys from a script and are watched through
// NachSpieltakt, the others call Takt directly.
const std::string kStart = "1,100,200,40,1,40,1,,,start,";

// Needs a loaded level, since it writes to Figur. The figure owns the weapon through a unique_ptr,
// so the returned reference stays valid when further weapons make the vector grow. The weapon
// starts with 20 shots.
TWaffe& GibWaffe(const std::string& Name, int Schaden, int Nachladezeit) {
  Figur->Waffen.push_back(
      std::make_unique<TWaffe>(40, 20, 100, Schaden, 20, Nachladezeit, Name, Name));
  return *Figur->Waffen.back();
}

// Returns null when no shot is flying. A second shot fails the test without stopping it. The
// pointer belongs to Objekte and must not be used after a tick that may remove the shot.
const TSchuss* EinzigerSchuss() {
  const TSchuss* Gefunden = nullptr;
  for (const auto& Objekt : Objekte) {
    if (const auto* Schuss = dynamic_cast<const TSchuss*>(Objekt.get())) {
      EXPECT_EQ(Gefunden, nullptr) << "more than one shot";
      Gefunden = Schuss;
    }
  }
  return Gefunden;
}

// ------------------------------------------------------------- reload cycle

TEST(Nachladen, HoldingFireEmptiesANewMgInTwentyShotsAtTheReloadPace) {
  // The mg lies where the figure starts and ctrl stays down. The twentieth shot is due at 40 + 320
  // * 19 = 6120 ms, so 7000 ms leave room for its reload as well.
  TestSpiel Spiel(Level({kStart, "4,100,200,40,1,20,1,,,,"}), "0 down ctrl\n", 7000);
  std::vector<long> Schusszeiten;
  // Marks that there is no earlier reading, so the first one cannot count as a shot.
  int Vorher = -1;
  Spiel.Form->NachSpieltakt = [&] {
    if (Figur->AktuelleWaffe == nullptr) return;
    const int Jetzt = Figur->AktuelleWaffe->UebrigeSchuesse;
    if (Vorher >= 0 && Jetzt < Vorher) {
      Schusszeiten.push_back(static_cast<long>(Spiel.App->Clock().Now()));
    }
    Vorher = Jetzt;
  };

  Spiel.Laufe();

  // The mg comes into the hand in the first tick and fires in the second. The
  // reload timer fires after the tick of the same millisecond, so every next
  // shot comes one tick after the 300 ms.
  std::vector<long> Erwartet;
  // With ticks of 20 ms, the shot at 40 has its timer due at 340, after that tick has run, and the
  // next shot falls into the tick at 360.
  for (int k = 0; k < 20; ++k) Erwartet.push_back(40 + 320L * k);
  EXPECT_EQ(Schusszeiten, Erwartet);
  TWaffe& Mg = *Figur->Waffen.at(0);
  EXPECT_EQ(Mg.UebrigeSchuesse, 0);
  // The reload runs after the last shot too. An empty weapon is therefore ready, and only the
  // missing shots keep it from firing while ctrl is held.
  EXPECT_TRUE(Mg.Bereit);
  EXPECT_FALSE(Spiel.Form->tmrMG.Enabled());
  EXPECT_EQ(Spiel.Form->tmrMG.Interval(), 300);

  // Further mg pickups refill it by 20 up to its limit of 100.
  std::vector<int> Stand;
  for (int i = 0; i < 6; ++i) {
    // Touching the pickup directly needs no tick. Mg still refers to the same weapon, so a pickup
    // of a known name refills it instead of replacing it.
    THandWaffe(100, 200, 40, 20, 20, 100, 1, 300, "mg", "mg").Beruehrt(*Figur);
    Stand.push_back(Mg.UebrigeSchuesse);
  }
  EXPECT_EQ(Stand, (std::vector<int>{20, 40, 60, 80, 100, 100}));
}

// Member pointers let one test body serve all three kinds. Handler and timer in a row must belong
// to the weapon named there.
struct Timerfall {
  const char* WaffenName;
  void (TForm1::*Handler)();
  platform::Timer TForm1::*Timer;
};

class Nachladetimer : public ::testing::TestWithParam<Timerfall> {};

TEST_P(Nachladetimer, MakesItsOwnKindReadyInHandOrNotAndSwitchesItselfOff) {
  const Timerfall& Fall = GetParam();
  TestSpiel Spiel(Level({kStart}));
  Spiel.Start();
  for (const char* Name : {"mg", "laser", "mini"}) GibWaffe(Name, 1, 300).Bereit = false;
  // With nothing in hand the handler has to find its weapon by name among all that the figure
  // carries.
  Figur->AktuelleWaffe = nullptr;
  // The raw pointer is needed because unique_ptr has no ->* operator.
  platform::Timer& Timer = Spiel.Form.get()->*Fall.Timer;
  Timer.SetEnabled(true);

  (Spiel.Form.get()->*Fall.Handler)();

  for (const auto& Waffe : Figur->Waffen) {
    EXPECT_EQ(Waffe->Bereit, Waffe->WaffenName == Fall.WaffenName) << Waffe->WaffenName;
  }
  EXPECT_FALSE(Timer.Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Waffen, Nachladetimer,
    ::testing::Values(Timerfall{"mg", &TForm1::tmrMGTimer, &TForm1::tmrMG},
                      Timerfall{"laser", &TForm1::tmrLaserTimer, &TForm1::tmrLaser},
                      Timerfall{"mini", &TForm1::tmrMiniTimer, &TForm1::tmrMini}),
    [](const auto& Info) { return std::string(Info.param.WaffenName); });

// ------------------------------------------------------------------ firing

struct Schussfall {
  const char* Name;
  const char* WaffenName;
  int Schaden;
  // 0 is a figure that has not turned yet, 1 is left, 2 is right. 0 fires to the left like 1.
  int Richtung;
  int XAbstand;  // StartX - Figur.X
  int YAbstand;  // Figur.Y - Y
  const char* Bild;
  platform::Timer TForm1::*Nachladetimer;
};

class Feuern : public ::testing::TestWithParam<Schussfall> {};

TEST_P(Feuern, AShotLeavesFromItsWeaponsPlaceAndStartsTheReload) {
  const Schussfall& Fall = GetParam();
  TestSpiel Spiel(Level({kStart}));
  Spiel.Start();
  StelleFigur(100, 119);
  Figur->SetzeRichtung(Fall.Richtung);
  // 700 ms is no weapon's usual reload time, so the timer's interval can only come from this
  // weapon.
  TWaffe& Waffe = GibWaffe(Fall.WaffenName, Fall.Schaden, 700);
  Figur->AktuelleWaffe = &Waffe;
  Spiel.App->Keys().Tap(Key::Ctrl);

  Spiel.Takt();

  const TSchuss* Schuss = EinzigerSchuss();
  ASSERT_NE(Schuss, nullptr);
  const double v = Fall.Richtung == 2 ? 15.0 : -15.0;
  EXPECT_EQ(Schuss->StartX, Figur->X + Fall.XAbstand);
  EXPECT_EQ(Schuss->X, Schuss->StartX + static_cast<int>(v));  // moved in the same tick
  EXPECT_EQ(Schuss->Y, 119 - Fall.YAbstand);
  EXPECT_EQ(Schuss->Geschwindigkeit, v);
  EXPECT_EQ(Schuss->Breite, 56);
  EXPECT_EQ(Schuss->Hoehe, 6);
  EXPECT_EQ(Schuss->Schaden, Fall.Schaden);
  EXPECT_EQ(Schuss->BildAktuell, Fall.Bild);
  EXPECT_EQ(AnzSchuesse, 1);
  EXPECT_FALSE(Waffe.Bereit);
  EXPECT_EQ(Waffe.UebrigeSchuesse, 19);
  const platform::Timer& Timer = Spiel.Form.get()->*Fall.Nachladetimer;
  EXPECT_TRUE(Timer.Enabled());
  EXPECT_EQ(Timer.Interval(), 700);
}

// The figure's X is 250 less than its place in the level, so at 100 it is -150. MgRight starts at
// -150 + 290 = 140, the right edge of the 40 px wide figure; the shots to the left start at 30.
INSTANTIATE_TEST_SUITE_P(
    Waffen, Feuern,
    ::testing::Values(
        Schussfall{"MgNeverTurned", "mg", 1, 0, 180, 33, "schuss", &TForm1::tmrMG},
        Schussfall{"MgRight", "mg", 1, 2, 290, 33, "schuss", &TForm1::tmrMG},
        Schussfall{"LaserRight", "laser", 2, 2, 280, 35, "strahl", &TForm1::tmrLaser},
        Schussfall{"MiniLeft", "mini", 1, 1, 180, 40, "schuss", &TForm1::tmrMini}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ------------------------------------------------------------------- hits

struct Trefferfall {
  const char* Name;
  std::string Waffenzeile;
  std::vector<int> Lebenspunkte;  // the enemy's points as they change; 0 once gone
};

class Abschuss : public ::testing::TestWithParam<Trefferfall> {};

TEST_P(Abschuss, ALaserKillsAtOnceMgAndMiniNeedTwoHits) {
  const Trefferfall& Fall = GetParam();
  // The figure never turns, so its shots fly left into the enemy.
  TestSpiel Spiel(Level({kStart, Fall.Waffenzeile, "16,-150,300,40,1,300,1,,,wache,0,0,"}),
                  "0 down ctrl\n", 2000);
  Spiel.Ordner.Bild("wache", 40, 300, 0xC00000);
  std::vector<int> Verlauf;
  Spiel.Form->NachSpieltakt = [&] {
    // A killed enemy leaves the list, which is recorded as 0. Only changes are kept, so the laser
    // with damage 2 gives 2, 0 and the mg with damage 1 gives 2, 1, 0.
    const int Jetzt = GegnerListe.empty() ? 0 : GegnerListe[0]->Lebenspunkte;
    if (Verlauf.empty() || Verlauf.back() != Jetzt) Verlauf.push_back(Jetzt);
  };

  Spiel.Laufe();

  EXPECT_EQ(Verlauf, Fall.Lebenspunkte);
  EXPECT_EQ(AnzahlEintraege(Spiel.App->Log(), "wav sounds/gegnertod"), 1);
  EXPECT_EQ(Figur->Lebenspunkte, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Waffen, Abschuss,
    ::testing::Values(Trefferfall{"Laser", "5,100,200,40,1,20,1,,,,", {2, 0}},
                      Trefferfall{"Mg", "4,100,200,40,1,20,1,,,,", {2, 1, 0}},
                      Trefferfall{"Mini", "18,100,200,40,1,20,1,,,,", {2, 1, 0}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Schuss, AShootersShotCostsAnotherEnemyInItsWayAPoint) {
  TestSpiel Spiel(Level({kStart, "16,350,300,40,1,40,1,,,gegner2,0,0,",
                         "16,250,300,40,1,40,1,,,wache,0,0,"}));
  Spiel.Ordner.Bild("gegner2", 40, 40, 0x00C000);
  Spiel.Ordner.Bild("gegner2_o", 40, 40, 0x00A000);
  Spiel.Ordner.Bild("wache", 40, 40, 0xC00000);
  Spiel.Start();
  Spiel.Takt();
  // Proves that the shooter fired at all; otherwise the missing shot further down would prove
  // nothing.
  ASSERT_NE(EinzigerSchuss(), nullptr);
  for (int i = 0; i < 3; ++i) Spiel.Takt();
  ASSERT_EQ(GegnerListe.size(), 2u);
  // The list keeps the order of the level's lines: entry 0 is the shooter, entry 1 the enemy
  // between it and the figure.
  EXPECT_EQ(GegnerListe[0]->Lebenspunkte, 2);
  EXPECT_EQ(GegnerListe[1]->Lebenspunkte, 1);
  EXPECT_EQ(EinzigerSchuss(), nullptr);
  EXPECT_EQ(AnzSchuesse, 0);
  EXPECT_EQ(Figur->Lebenspunkte, 2);
}

TEST(Schuss, AFigureCarriedIntoItsOwnShotIsHurtByIt) {
  // A platform carries the figure 20 px a tick, faster than its shot flies.
  TestSpiel Spiel(
      Level({kStart, "2,0,39,1000,1,20,1,,false,block,1,0,5000,0,5000,20,0,"}));
  Spiel.Start();
  // 119 is the figure's top edge. Less its height of 80 this gives 39, the top of the platform, so
  // it stands exactly on it.
  StelleFigur(100, 119);
  // Names the platform by its place in Objekte, so that it carries the figure from the first tick.
  PlattformNr = 1;
  Figur->SetzeRichtung(2);
  Figur->AktuelleWaffe = &GibWaffe("mg", 1, 300);
  Spiel.App->Keys().Tap(Key::Ctrl);

  Spiel.Takt();

  // The shot starts at 140 and flies 15 px to 155, while the figure moves to 120 and so reaches to
  // 160. The two overlap by 5 px.
  EXPECT_EQ(FigurLinks(), 120);
  EXPECT_EQ(Figur->Lebenspunkte, 1);
  EXPECT_TRUE(Figur->Unverwundbar);
  EXPECT_EQ(EinzigerSchuss(), nullptr);
  EXPECT_EQ(AnzSchuesse, 0);
}

}  // namespace
