// The game tick: jumping, walking, Esc, choosing and firing weapons with their
// reload timers, the jump clock, the remembered position and the game over.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/uSchuss.h"
#include "support/Spielhilfen.h"
#include "support/Testspiel.h"

using platform::Key;

namespace {

// A quiet level: the start marker far above, the figure put down by hand.
struct Takte {
  // The tests reach the running game through globals such as Figur, Zeit and Objekte, so a case
  // builds its Takte first and touches those names afterwards. Building a new one per case keeps
  // one case's changes out of the next.
  TestSpiel Spiel{Level({StartZeile(5000, 3000)})};
  explicit Takte(int Links = 1000, int Y = 119) {
    Spiel.Start();
    Hinstellen(Links, Y);
  }
  platform::Keyboard& Tasten() { return Spiel.App->Keys(); }
  // Puts a weapon into the figure's list without taking it in hand; a test that wants to fire sets
  // AktuelleWaffe itself or presses a number key. The returned reference outlives further calls,
  // because the vector holds unique_ptrs and growing it moves the pointers, not the weapons.
  TWaffe& GibWaffe(const std::string& Name, int Schuesse = 20, int Schaden = 1,
                   int Nachladezeit = 300) {
    Figur->Waffen.push_back(
        std::make_unique<TWaffe>(40, 20, 100, Schaden, Schuesse, Nachladezeit, Name, Name));
    return *Figur->Waffen.back();
  }
};

}  // namespace

// The range is open at both ends: 0.99 still jumps, 1.0 does not. A figure already moving fast up
// or down therefore can't start a second jump.
TEST(TaktSpringen, NurMitGeschwindigkeitEchtZwischenMinusEinsUndEins) {
  struct Fall {
    double Geschwindigkeit;
    bool Springt;
  };
  const Fall Faelle[] = {{0.0, true},  {0.99, true},  {-0.99, true},
                         {1.0, false}, {-1.0, false}, {5.0, false}};
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(F.Geschwindigkeit);
    Takte T;
    Figur->Sprunggeschwindigkeit = F.Geschwindigkeit;
    T.Tasten().Down(Key::Space);
    T.Spiel.Takt();
    if (F.Springt) {
      // 119 is lifted by 1, then the update adds 17 - 6.5, giving 130.5, which the whole-number Y
      // holds as 130.
      EXPECT_EQ(Figur->Y, 130);
      EXPECT_EQ(Figur->Sprunggeschwindigkeit, 17.0);
      // A jump sets the clock to 1.0 and the same tick then advances it by 0.1. Without a jump it
      // stays below 1.0, which is how the other branch tells that the clock was not restarted.
      EXPECT_DOUBLE_EQ(Zeit, 1.1);
    } else {
      EXPECT_EQ(Figur->Y, 119);
      EXPECT_LT(Zeit, 1.0);
    }
  }
}

TEST(TaktSpringen, JedeDerDreiTastenSpringt) {
  for (Key Taste : {Key::Space, Key::T, Key::Up}) {
    Takte T;
    T.Tasten().Tap(Taste);
    T.Spiel.Takt();
    EXPECT_EQ(Figur->Y, 130);
  }
}

// The jump keys are read up to the first one found pressed: a T tapped in the
// same tick as Space is still pending at the next tick.
TEST(TaktSpringen, EineSpaeterGeleseneSprungtasteBleibtVorgemerkt) {
  Takte T;
  // 5.0 lies outside the open range from -1 to 1, so the tick reads Space and uses up its tap but
  // refuses the jump.
  Figur->Sprunggeschwindigkeit = 5.0;  // no jump now
  T.Tasten().Tap(Key::Space);
  T.Tasten().Tap(Key::T);
  T.Spiel.Takt();
  EXPECT_EQ(Figur->Y, 119);
  // No key is pressed again here. With the speed back in range, the jump in the next tick can come
  // from nothing but the T left over from the first one.
  Figur->Sprunggeschwindigkeit = 0.0;
  T.Spiel.Takt();
  EXPECT_EQ(Figur->Y, 130);
}

// In the air (surface far below), falling slowly: a jump key always restarts the
// jump clock and lifts the figure by 1; the speed of 17 needs DeltaY 0 or a
// PlattformNr other than -1.
TEST(TaktSpringen, NachEinemFestenHindernisInBewegungGibtEsKeinenSchwung) {
  struct Fall {
    int DeltaY;
    int PlattformNr;
    bool Schwung;
  };
  // The rows separate the two conditions: standing still vertically is enough without a platform,
  // and a platform is enough while moving. PlattformNr 0 counts as a platform just as 2 does; -1
  // stands for none.
  const Fall Faelle[] = {{0, -1, true}, {-5, 0, true}, {-5, 2, true}, {-5, -1, false},
                         {3, -1, false}};
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(std::to_string(F.DeltaY) + "/" + std::to_string(F.PlattformNr));
    Takte T(1000, 300);
    // Set after the level start and far under the figure's 300, so that the update does not land
    // the figure and hide the height that the jump gave it.
    Bodenhoehe = 0;
    Figur->Sprunggeschwindigkeit = 0.5;
    DeltaY = F.DeltaY;
    PlattformNr = F.PlattformNr;
    T.Tasten().Down(Key::Up);
    T.Spiel.Takt();
    EXPECT_DOUBLE_EQ(Zeit, 1.1);
    if (F.Schwung) {
      EXPECT_EQ(Figur->Sprunggeschwindigkeit, 17.0);
      // The sum is 311.5 and loses its half in the whole-number Y. In the other branch it is
      // exactly 295, so the figure sinks although the key lifted it by 1.
      EXPECT_EQ(Figur->Y, 311);  // 301 + 17 - 6.5
    } else {
      EXPECT_EQ(Figur->Sprunggeschwindigkeit, 0.5);
      EXPECT_EQ(Figur->Y, 295);  // 301 + 0.5 - 6.5
    }
  }
}

TEST(TaktLaufen, ZehnPixelProTaktUndBeideTastenHebenSichAuf) {
  struct Fall {
    bool Rechts, Links;
    int DX;
    int Richtung;
    const char* Bild;
  };
  // With both keys held the steps of +10 and -10 cancel, yet the figure ends up facing left, with
  // the mirrored picture. With no key the direction keeps its starting value 0, which shows the
  // same picture as facing right.
  const Fall Faelle[] = {{true, false, 10, 2, "spieler"},
                         {false, true, -10, 1, "spieler_o"},
                         {true, true, 0, 1, "spieler_o"},
                         {false, false, 0, 0, "spieler"}};
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(std::to_string(F.Rechts) + std::to_string(F.Links));
    Takte T;
    const int X = Figur->X;
    if (F.Rechts) T.Tasten().Down(Key::Right);
    if (F.Links) T.Tasten().Down(Key::Left);
    // The key stays down over three ticks, so the distance must grow evenly: 10, 20, 30 to the
    // right of the start. DeltaX is the step of one tick and does not add up.
    for (int i = 1; i <= 3; ++i) {
      T.Spiel.Takt();
      EXPECT_EQ(Figur->X, X + i * F.DX);
      EXPECT_EQ(DeltaX, F.DX);
      EXPECT_EQ(Figur->Richtung, F.Richtung);
      EXPECT_EQ(Figur->BildAktuell, F.Bild);
    }
  }
}

TEST(TaktZeit, ZeitWaechstUndAltXYMerkenDieLageNachDerAktualisierung) {
  Takte T;
  T.Tasten().Down(Key::Right);
  T.Tasten().Down(Key::Space);
  T.Spiel.Takt();
  EXPECT_EQ(AltX, Figur->X);
  EXPECT_EQ(AltY, Figur->Y);
  EXPECT_EQ(AltY, 130);
  EXPECT_DOUBLE_EQ(Zeit, 1.1);
  // Space is still held, but the speed of 17 from the first tick is out of the jump range, so the
  // clock runs on from 1.1 to 1.2 instead of starting over. DeltaY is the way from 130 to 140.
  T.Spiel.Takt();
  EXPECT_EQ(DeltaX, 10);
  EXPECT_EQ(DeltaY, 10);
  EXPECT_DOUBLE_EQ(Zeit, 1.2);
  EXPECT_EQ(AltY, 140);
}

TEST(TaktEsc, DasMenueUebernimmtNachDemGanzenTakt) {
  Takte T;
  TWaffe& Mg = T.GibWaffe("mg");
  Figur->AktuelleWaffe = &Mg;
  T.Tasten().Tap(Key::Esc);
  // Ctrl goes down together with Esc to show that the menu does not cut the tick short: the weapon
  // code and the update still run after Esc has been read.
  T.Tasten().Down(Key::Ctrl);
  const std::int64_t Vorher = T.Spiel.App->Clock().Now();
  T.Spiel.Takt();
  EXPECT_TRUE(MenueAktiv);
  EXPECT_TRUE(T.Spiel.Form->Timer_Menue.Enabled());
  EXPECT_FALSE(T.Spiel.Form->timer_run.Enabled());
  // Handing over to the menu takes 250 ms on the game's clock; a tick called directly, without the
  // menu, takes none.
  EXPECT_EQ(T.Spiel.App->Clock().Now() - Vorher, 250);
  // The shot was still fired and the update still moved it.
  ASSERT_EQ(Objekte.size(), 2u);
  auto* Schuss = dynamic_cast<TSchuss*>(Objekte[1].get());
  ASSERT_NE(Schuss, nullptr);
  // The figure was never turned, and direction 0 fires to the left. One update has moved the shot
  // by its speed of -15.
  EXPECT_EQ(Schuss->X, Schuss->StartX - 15);
  EXPECT_DOUBLE_EQ(Zeit, 0.1);
}

TEST(TaktWaffenwahl, TastenNehmenNurGetrageneWaffenUndRichtenSieAus) {
  Takte T;
  TWaffe& Mg = T.GibWaffe("mg");
  TWaffe& Mini = T.GibWaffe("mini");
  // The figure faces left before a weapon is chosen, so a weapon that is aligned on being chosen
  // must change from its plain picture to the one ending in _o.
  Figur->SetzeRichtung(1);

  T.Tasten().Tap(Key::D2);
  T.Spiel.Takt();
  EXPECT_EQ(Figur->AktuelleWaffe, &Mg);
  EXPECT_EQ(Mg.BildAktuell, "mg_o");

  T.Tasten().Tap(Key::D3);  // no laser carried
  T.Spiel.Takt();
  EXPECT_EQ(Figur->AktuelleWaffe, &Mg);

  T.Tasten().Tap(Key::D4);
  T.Spiel.Takt();
  EXPECT_EQ(Figur->AktuelleWaffe, &Mini);
  EXPECT_EQ(Mini.BildAktuell, "mini_o");

  T.Tasten().Tap(Key::D1);
  T.Spiel.Takt();
  // Key 1 empties the hand and does nothing more: the mini keeps its mirrored picture and both
  // weapons are still carried.
  EXPECT_EQ(Figur->AktuelleWaffe, nullptr);
  EXPECT_EQ(Mini.BildAktuell, "mini_o");
  EXPECT_EQ(Figur->Waffen.size(), 2u);
}

TEST(TaktFeuern, DerSchussFolgtDerTabelleUndStartetDenNachladetimer) {
  struct Fall {
    const char* Waffe;
    int Richtung;
    int X;  // relative to Figur.X
    int Y;  // below Figur.Y
    const char* Bild;
    double Geschwindigkeit;
    // A pointer to member lets each row name the timer it expects; it is applied to the form of
    // that row's own game further down.
    platform::Timer TForm1::*Timer;
    int Nachladezeit;
  };
  const Fall Faelle[] = {
      {"laser", 2, 280, 35, "strahl", 15.0, &TForm1::tmrLaser, 800},
      {"mg", 2, 290, 33, "schuss", 15.0, &TForm1::tmrMG, 300},
      {"mini", 2, 290, 40, "schuss", 15.0, &TForm1::tmrMini, 100},
      {"laser", 1, 180, 35, "strahl", -15.0, &TForm1::tmrLaser, 800},
      {"mg", 0, 180, 33, "schuss", -15.0, &TForm1::tmrMG, 300},  // never turned: to the left
      {"mini", 1, 180, 40, "schuss", -15.0, &TForm1::tmrMini, 100},
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(std::string(F.Waffe) + " " + std::to_string(F.Richtung));
    Takte T;
    // Written directly instead of through SetzeRichtung, so that a row can also use 0, the value
    // of a figure that has not turned yet.
    Figur->Richtung = F.Richtung;
    TWaffe& W = T.GibWaffe(F.Waffe, 5, 3, F.Nachladezeit);
    Figur->AktuelleWaffe = &W;
    const int FigurX = Figur->X;
    const int FigurY = Figur->Y;
    T.Tasten().Tap(Key::Ctrl);
    T.Spiel.Takt();
    ASSERT_EQ(Objekte.size(), 2u);
    auto* Schuss = dynamic_cast<TSchuss*>(Objekte[1].get());
    ASSERT_NE(Schuss, nullptr);
    EXPECT_EQ(Schuss->StartX, FigurX + F.X);
    // Firing comes before the update within the tick, so the new shot has already flown one step.
    // For the laser to the right that is 280 + 15 = 295 from the figure, to the left 180 - 15 =
    // 165.
    EXPECT_EQ(Schuss->X, FigurX + F.X + static_cast<int>(F.Geschwindigkeit));  // moved once
    EXPECT_EQ(Schuss->Y, FigurY - F.Y);
    EXPECT_EQ(Schuss->Breite, 56);
    EXPECT_EQ(Schuss->Hoehe, 6);
    EXPECT_EQ(Schuss->Schaden, 3);
    EXPECT_EQ(Schuss->Geschwindigkeit, F.Geschwindigkeit);
    EXPECT_EQ(Schuss->BildAktuell, F.Bild);
    EXPECT_EQ(AnzSchuesse, 1);
    // The weapon's own reload time must arrive in the timer as its interval. Until that timer
    // fires the weapon is not ready, which is what holds back the next shot.
    const platform::Timer& Timer = T.Spiel.Form.get()->*F.Timer;
    EXPECT_TRUE(Timer.Enabled());
    EXPECT_EQ(Timer.Interval(), F.Nachladezeit);
    EXPECT_FALSE(W.Bereit);
    EXPECT_EQ(W.UebrigeSchuesse, 4);
    EXPECT_EQ(Figur->Lebenspunkte, 2);  // its own shot left it untouched
  }
}

TEST(TaktFeuern, OhneBereiteWaffeMitSchuessenPassiertNichts) {
  struct Fall {
    bool InDerHand;
    bool Bereit;
    int Schuesse;
  };
  // Each case breaks one of the three conditions and meets the other two: nothing in hand, not
  // ready, no shots left. The count of one object is the level's start line alone.
  for (const Fall& F : {Fall{false, true, 5}, Fall{true, false, 5}, Fall{true, true, 0}}) {
    SCOPED_TRACE(std::to_string(F.InDerHand) + std::to_string(F.Bereit) +
                 std::to_string(F.Schuesse));
    Takte T;
    TWaffe& Mg = T.GibWaffe("mg", F.Schuesse);
    Mg.Bereit = F.Bereit;
    if (F.InDerHand) Figur->AktuelleWaffe = &Mg;
    T.Tasten().Down(Key::Ctrl);
    T.Spiel.Takt();
    EXPECT_EQ(Objekte.size(), 1u);
    EXPECT_EQ(AnzSchuesse, 0);
    EXPECT_FALSE(T.Spiel.Form->tmrMG.Enabled());
    EXPECT_EQ(Mg.UebrigeSchuesse, F.Schuesse);
    EXPECT_EQ(Mg.Bereit, F.Bereit);
  }
}

// Holding Ctrl: the mg lying at the start is picked up in the first tick, fires
// in the second (40 ms), and again in the first tick after each 300 ms reload:
// the reload timer fires after the tick due at the same time.
TEST(TaktFeuern, DauerfeuerRichtetSichNachDerNachladezeit) {
  TestSpiel Spiel(Level({StartZeile(100, 119), "4,100,119,40,1,20,1,,,,"}),
                  "0 down ctrl\n", 1000);
  std::vector<std::int64_t> Schusszeiten;
  int Vorher = -1;
  Spiel.Form->NachSpieltakt = [&] {
    // Until the weapon is picked up there is no count to read. Vorher stays at -1 until then, so
    // the first count of 20 is stored and not taken for a shot.
    if (Figur->AktuelleWaffe == nullptr) return;
    const int Jetzt = Figur->AktuelleWaffe->UebrigeSchuesse;
    if (Vorher >= 0 && Jetzt < Vorher) Schusszeiten.push_back(Spiel.App->Clock().Now());
    Vorher = Jetzt;
  };
  Spiel.Laufe();
  ASSERT_NE(Figur->AktuelleWaffe, nullptr);
  EXPECT_EQ(Figur->AktuelleWaffe->WaffenName, "mg");
  // The shot at 40 starts a reload that ends at 340. The tick at 340 runs before the timer and
  // finds the weapon not ready, so the next shot falls at 360: 320 ms apart, not 300.
  EXPECT_EQ(Schusszeiten, (std::vector<std::int64_t>{40, 360, 680, 1000}));
  EXPECT_EQ(Figur->AktuelleWaffe->UebrigeSchuesse, 16);
}

TEST(TaktSpielEnde, OhneLebenUebernimmtDasMenueMitVerlorenKlang) {
  for (int AnzLeben : {0, -1, 1}) {
    SCOPED_TRACE(AnzLeben);
    Takte T;
    Figur->AnzLeben = AnzLeben;
    // Empties the log of what the level start wrote, so that the comparison below sees the events
    // of this one tick.
    T.Spiel.App->Log().Take();
    const std::int64_t Vorher = T.Spiel.App->Clock().Now();
    T.Spiel.Takt();
    const auto Ereignisse = T.Spiel.App->Log().Take();
    const bool Ende = AnzLeben <= 0;
    EXPECT_EQ(MenueAktiv, Ende);
    EXPECT_EQ(T.Spiel.Form->Timer_Menue.Enabled(), Ende);
    EXPECT_EQ(T.Spiel.Form->timer_run.Enabled(), !Ende);
    EXPECT_EQ(T.Spiel.App->Clock().Now() - Vorher, Ende ? 250 : 0);
    if (Ende) {
      EXPECT_GE(Zufallszahl, 1);
      EXPECT_LE(Zufallszahl, 10);
      // The sound is drawn at random, so the expected name is built from the number the game drew:
      // 4 must have played sounds/verloren4.wav.
      EXPECT_EQ(Ereignisse,
                std::vector<std::string>{"wav sounds/verloren" + std::to_string(Zufallszahl) +
                                         ".wav"});
    } else {
      EXPECT_TRUE(Ereignisse.empty());
    }
  }
}

// The trace of a headless run carries what the tick and the update change.
TEST(TaktSpur, JederTaktSchreibtDieFelderDesSpiels) {
  TestSpiel Spiel(Level({StartZeile(100, 119), "4,100,119,40,1,20,1,,,,"}));
  Spiel.Ordner.Datei("lauf.txt", "0 down left\n0 down ctrl\n100 up left\n");
  const std::string Befehl = std::string(ZWIRK_EXE) + " --headless --dir " +
                             Spiel.Ordner.Pfad().string() +
                             " --level Test.txt --seed 3 --until 200 --input " +
                             (Spiel.Ordner.Pfad() / "lauf.txt").string() + " --trace " +
                             (Spiel.Ordner.Pfad() / "spur.jsonl").string();
  ASSERT_EQ(std::system(Befehl.c_str()), 0);
  std::ifstream Datei(Spiel.Ordner.Pfad() / "spur.jsonl");
  std::vector<nlohmann::json> Spur;
  for (std::string Zeile; std::getline(Datei, Zeile);) Spur.push_back(nlohmann::json::parse(Zeile));
  ASSERT_EQ(Spur.size(), 11u);  // ticks at 20 .. 200, then the last one
  EXPECT_TRUE(Spur.back().value("final", false));

  // The second tick is the telling one: the mg is picked up in the first and fired in this one, so
  // the 20 shots are down to 19 and the timer is running.
  const nlohmann::json& Zweiter = Spur[1];
  EXPECT_EQ(Zweiter["t"], 40);
  EXPECT_EQ(Zweiter["tick"], 2);
  const nlohmann::json& F = Zweiter["Figur"];
  EXPECT_EQ(F["Richtung"], 1);
  EXPECT_EQ(F["Bild"], "spieler_o");
  EXPECT_EQ(F["AktuelleWaffe"], "mg");
  EXPECT_EQ(F["Waffen"][0]["Bild"], "mg_o");
  EXPECT_EQ(F["Waffen"][0]["Bereit"], false);
  EXPECT_EQ(F["Waffen"][0]["UebrigeSchuesse"], 19);
  EXPECT_EQ(Zweiter["AltX"], F["X"]);
  EXPECT_EQ(Zweiter["AltY"], F["Y"]);
  EXPECT_EQ(Zweiter["DeltaX"], -10);
  EXPECT_EQ(Zweiter["Weltboden"], -1);
  EXPECT_EQ(Zweiter["AnzSchuesse"], 1);
  EXPECT_EQ(Zweiter["Timer"]["tmrMG"]["Enabled"], true);
  EXPECT_EQ(Zweiter["Timer"]["tmrMG"]["Interval"], 300);
  EXPECT_EQ(Zweiter["Labels"]["lblAktuelleWaffe"], "mg");
  EXPECT_EQ(Zweiter["Labels"]["lblUebrige"], "19");  // fired before the update
  EXPECT_EQ(Zweiter["Labels"]["lblWaffen"], "1");
  const nlohmann::json& Schuss = Zweiter["Objekte"].back();
  EXPECT_EQ(Schuss["Klasse"], "TSchuss");
  EXPECT_EQ(Schuss["Bild"], "schuss");
  EXPECT_EQ(Schuss["Geschwindigkeit"], -15.0);
  for (const char* Feld : {"Zeit", "DeltaY", "Bodenhoehe", "BodenLinks", "BodenRechts",
                           "PlattformNr", "MenueAktiv", "NeuLaden", "Gewonnen", "Zufallszahl"}) {
    EXPECT_TRUE(Zweiter.contains(Feld)) << Feld;
  }
  // Compared for exact equality: the number written to the trace must read back as the very same
  // double, not merely a close one.
  EXPECT_EQ(Zweiter["Zeit"].get<double>(), 0.0 + 0.1);  // landed, then advanced
}
