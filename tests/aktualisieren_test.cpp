// The world update: jump and fall with the ground, shots and their range,
// moving platforms and their rider, touches and hits with the removals they
// cause, the strict overlap and the labels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/uSchuss.h"
#include "objects/uBewegtesHinderniss.h"
#include "objects/uHinderniss.h"
#include "objects/uStart.h"
#include "support/Spielhilfen.h"
#include "support/Testspiel.h"

using platform::Key;

namespace {

// One step of the jump rule worked out by hand, each operation on its own
// double so that nothing can be fused: y + (v*t - 6.5*t*t).
int Sprungschritt(int Y, double V, double T) {
  volatile double Vt = V * T;
  volatile double Halb = 6.5 * T;
  volatile double Fall = Halb * T;
  volatile double Weg = Vt - Fall;
  volatile double Neu = Weg + static_cast<double>(Y);
  return static_cast<int>(std::trunc(Neu));
}

std::uint32_t Bildpunkt(const TestSpiel& Spiel, int x, int y) {
  return Spiel.Form->Image1.picture.Pixel(x, y);
}

constexpr std::uint32_t kSpielerBlau = 0x2050C0;

}  // namespace

TEST(WeltSprung, DerSprungSteigtUmZehnZehnElfUndLandetWiederAufDemBoden) {
  TestSpiel Spiel(Level({StartZeile(1000, 3000)}));
  Spiel.Start();
  Hinstellen(1000);

  Spiel.App->Keys().Down(Key::Space);
  Spiel.Takt();
  Spiel.App->Keys().Up(Key::Space);
  EXPECT_EQ(Figur->Y, 130);  // 120 after the jump start, then +10
  EXPECT_EQ(Figur->Sprunggeschwindigkeit, 17.0);
  // The frame shows the figure at 120, before this tick's rise.
  EXPECT_EQ(Bildpunkt(Spiel, 260, 500 - 120), kSpielerBlau);
  EXPECT_NE(Bildpunkt(Spiel, 260, 500 - 121), kSpielerBlau);

  Spiel.Takt();
  EXPECT_EQ(Figur->Y, 140);
  Spiel.Takt();
  EXPECT_EQ(Figur->Y, 151);

  // The rest of the jump follows the rule tick by tick until the ground stops it.
  int Y = 151;
  double T = 1.0 + 0.1 + 0.1 + 0.1;
  int Gipfel = Y;
  int Takte = 3;
  while (true) {
    const int Vorher = Y;
    Y = Sprungschritt(Y, 17.0, T);
    T = T + 0.1;
    Spiel.Takt();
    ++Takte;
    if (Y < 119) break;
    ASSERT_EQ(Figur->Y, Y) << "tick " << Takte;
    ASSERT_EQ(DeltaY, Y - Vorher);
    Gipfel = std::max(Gipfel, Y);
    ASSERT_LT(Takte, 100) << "the jump never ends";
  }
  EXPECT_GT(Gipfel, 151);
  EXPECT_EQ(Figur->Y, 119);
  EXPECT_LT(DeltaY, 0);
  EXPECT_EQ(Figur->Sprunggeschwindigkeit, 0.0);
  EXPECT_DOUBLE_EQ(Zeit, 0.1);  // reset by the landing, then advanced by the tick

  Spiel.Takt();
  EXPECT_EQ(Figur->Y, 119);
  EXPECT_EQ(DeltaY, 0);
}

// Two moments of a jump where a fused multiply-add would cut one pixel lower:
// the rule is evaluated in plain double precision, operation by operation.
TEST(WeltSprung, DieRegelRechnetOhneVerschmolzeneMultiplikation) {
  struct Fall {
    int Y;
    int Schritte;  // tenths added to the jump clock
    double Start;  // the jump clock before them
  };
  for (const Fall& F : {Fall{100, 10, 1.0}, Fall{700, 40, 0.0}}) {
    SCOPED_TRACE(F.Y);
    double T = F.Start;
    for (int i = 0; i < F.Schritte; ++i) T = T + 0.1;
    const int Soll = Sprungschritt(F.Y, 17.0, T);
    const double Verschmolzen = std::fma(-(6.5 * T), T, 17.0 * T) + F.Y;
    ASSERT_NE(static_cast<int>(std::trunc(Verschmolzen)), Soll) << "not a telling case";

    TestSpiel Spiel(Level({StartZeile(5000, 3000)}));
    Spiel.Start();
    Hinstellen(1000, F.Y);
    Bodenhoehe = 0;
    Figur->Sprunggeschwindigkeit = 17.0;
    Zeit = T;
    Spiel.Form->Aktualisieren();
    EXPECT_EQ(Figur->Y, Soll);
  }
}

TEST(WeltSprung, StillstehendBleibtDieFigurAufDemBoden) {
  TestSpiel Spiel(Level({StartZeile(1000, 3000)}));
  Spiel.Start();
  Hinstellen(1000);
  for (int i = 0; i < 5; ++i) {
    Spiel.Takt();
    EXPECT_EQ(Figur->Y, 119);
    EXPECT_EQ(DeltaY, 0);
    EXPECT_EQ(DeltaX, 0);
    EXPECT_DOUBLE_EQ(Zeit, 0.1);
  }
}

TEST(WeltSprung, NachDerLevelStartFaelltDieFigurVomStartpunktAufDenBoden) {
  TestSpiel Spiel(Level({StartZeile(100, 300)}), "", 2000);
  std::vector<int> Hoehen;
  Spiel.Form->NachSpieltakt = [&] { Hoehen.push_back(Figur->Y); };
  Spiel.Laufe();
  ASSERT_GE(Hoehen.size(), 3u);
  // The first update finds Zeit 1.0 and no speed: it already falls 6.5, cut to 7.
  EXPECT_EQ(Hoehen[0], 293);
  for (std::size_t i = 1; i < Hoehen.size(); ++i) EXPECT_LE(Hoehen[i], Hoehen[i - 1]);
  EXPECT_EQ(Hoehen.back(), 119);
}

// Walking off the surface: a shared edge still counts as on it.
TEST(WeltBoden, DieFigurVerlaesstDieFlaecheErstJenseitsIhrerKante) {
  struct Fall {
    int Links;  // the figure's left edge
    bool Faellt;
  };
  // The surface spans 1000..1100; the figure is 40 wide.
  const Fall Faelle[] = {{1100, false}, {1101, true}, {960, false}, {959, true}};
  for (const Fall& F : Faelle) {
    TestSpiel Spiel(Level({StartZeile(5000, 3000)}));
    Spiel.Start();
    Hinstellen(F.Links, 221);
    Bodenhoehe = 141;
    BodenLinks = 1000;
    BodenRechts = 1100;
    PlattformNr = 4;
    Spiel.Form->Aktualisieren();
    SCOPED_TRACE(F.Links);
    if (F.Faellt) {
      EXPECT_EQ(Bodenhoehe, 0);
      EXPECT_EQ(PlattformNr, 0);
      EXPECT_EQ(Figur->Y, 220);
    } else {
      EXPECT_EQ(Bodenhoehe, 141);
      EXPECT_EQ(PlattformNr, 4);
      EXPECT_EQ(Figur->Y, 221);
    }
  }
}

TEST(WeltBoden, GenauAufDemBodenLaeuftDerSprungWeiter) {
  TestSpiel Spiel(Level({StartZeile(5000, 3000)}));
  Spiel.Start();
  Hinstellen(1000, 125);
  Figur->Sprunggeschwindigkeit = 0.5;
  Zeit = 1.0;
  Spiel.Form->Aktualisieren();  // 0.5 - 6.5 + 125: exactly 119
  EXPECT_EQ(Figur->Y, 119);
  EXPECT_EQ(Zeit, 1.0);
  EXPECT_EQ(Figur->Sprunggeschwindigkeit, 0.5);
}

TEST(WeltBoden, NebenDerFlaecheFaelltDieFigurBisZurUnterkanteNull) {
  TestSpiel Spiel(Level({StartZeile(5000, 3000)}));
  Spiel.Start();
  Hinstellen(1200, 221);
  Bodenhoehe = 141;
  BodenLinks = 1000;
  BodenRechts = 1100;
  for (int i = 0; i < 50; ++i) Spiel.Takt();
  EXPECT_EQ(Figur->Y, 80);  // bottom edge 0, not back to the start ground at 39
  EXPECT_EQ(Bodenhoehe, 0);
}

TEST(WeltBoden, DerWeltbodenHaeltDieFigurBeiMinusEinsVorDemBild) {
  TestSpiel Spiel(Level({StartZeile(5000, 3000)}));
  Spiel.Start();
  Hinstellen(1000, 50);
  Bodenhoehe = -1000;
  Figur->Sprunggeschwindigkeit = 5.0;
  Zeit = 2.0;
  Spiel.Form->Aktualisieren();
  EXPECT_EQ(Weltboden, -1);
  EXPECT_EQ(Figur->Y, 79);
  EXPECT_EQ(Zeit, 0.0);
  EXPECT_EQ(Figur->Sprunggeschwindigkeit, 0.0);
  // Drawn already at the floor: the top row at 500 - 79.
  EXPECT_EQ(Bildpunkt(Spiel, 260, 421), kSpielerBlau);
  EXPECT_NE(Bildpunkt(Spiel, 260, 420), kSpielerBlau);
}

TEST(WeltSchuss, ReichweiteUndSchrittProAktualisierung) {
  struct Fall {
    double Geschwindigkeit;
    int Schritt;  // px per update, cut toward zero
    int Bleibt;   // updates after which the shot is still in the world
  };
  const Fall Faelle[] = {
      {15.0, 15, 33},   // 495 px: still there; 510 px: gone
      {-15.0, -15, 33},
      {10.0, 10, 50},   // exactly 500 px away stays
      {-7.9, -7, 71},   // 497 stays, 504 goes
      {7.9, 7, 71},
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(F.Geschwindigkeit);
    TestSpiel Spiel(Level({StartZeile(5000, 3000)}));
    Spiel.Start();
    Hinstellen(1000);
    TSchuss& Schuss = Dazu<TSchuss>(2000, 450, 56, 6, 1, F.Geschwindigkeit, "schuss");
    AnzSchuesse = 1;
    Spiel.Form->Aktualisieren();
    EXPECT_EQ(Schuss.X, 2000 + F.Schritt);
    for (int i = 1; i < F.Bleibt; ++i) Spiel.Form->Aktualisieren();
    ASSERT_EQ(Objekte.size(), 2u);
    EXPECT_EQ(Schuss.X, 2000 + F.Bleibt * F.Schritt);
    EXPECT_EQ(AnzSchuesse, 1);
    Spiel.Form->Aktualisieren();
    EXPECT_EQ(Objekte.size(), 1u);
    EXPECT_EQ(AnzSchuesse, 0);
  }
}

TEST(WeltSchuss, NachEinerEntfernungBewegtSichDerNaechsteSchussErstBeimNaechstenMal) {
  TestSpiel Spiel(Level({StartZeile(5000, 3000)}));
  Spiel.Start();
  Hinstellen(1000);
  TSchuss& Weit = Dazu<TSchuss>(2000, 450, 56, 6, 1, 15.0, "schuss");
  Weit.X = 2495;
  TSchuss& Dahinter = Dazu<TSchuss>(3000, 450, 56, 6, 1, 15.0, "schuss");
  TSchuss& Dritter = Dazu<TSchuss>(4000, 450, 56, 6, 1, 15.0, "schuss");
  AnzSchuesse = 3;
  Spiel.Form->Aktualisieren();
  ASSERT_EQ(Objekte.size(), 3u);
  EXPECT_EQ(AnzSchuesse, 2);
  EXPECT_EQ(Dahinter.X, 3000);  // moved into the freed place and skipped
  EXPECT_EQ(Dritter.X, 4015);
  Spiel.Form->Aktualisieren();
  EXPECT_EQ(Dahinter.X, 3015);
}

TEST(WeltBeruehrung, EinEingesammeltesObjektLaesstDasNaechsteBisZumNaechstenMalLiegen) {
  TestSpiel Spiel(Level({StartZeile(5000, 3000), ZwirkZeile(1010, 100, 3),
                         ZwirkZeile(1010, 100, 5), ZwirkZeile(1010, 100, 7)}));
  Spiel.Start();
  Hinstellen(1000);
  Spiel.Form->Aktualisieren();
  EXPECT_EQ(Figur->MBAnzahl, 3 + 7);
  ASSERT_EQ(Objekte.size(), 2u);
  Spiel.Form->Aktualisieren();
  EXPECT_EQ(Figur->MBAnzahl, 3 + 7 + 5);
  EXPECT_EQ(Objekte.size(), 1u);
}

// The figure's box: x 1000..1040, y 39..119. All four comparisons are strict.
TEST(WeltUeberlappen, NurEchteUeberschneidungZaehlt) {
  struct Fall {
    int X, Y, Breite, Hoehe;
    bool Ueberlappt;
    const char* Was;
  };
  const Fall Faelle[] = {
      {1040, 100, 20, 20, false, "left edge on the figure's right edge"},
      {1039, 100, 20, 20, true, "one pixel further in"},
      {980, 100, 20, 20, false, "right edge on the figure's left edge"},
      {981, 100, 20, 20, true, "one pixel further in"},
      {1010, 39, 20, 20, false, "top on the figure's bottom"},
      {1010, 40, 20, 20, true, "one pixel higher"},
      {1010, 139, 20, 20, false, "bottom on the figure's top"},
      {1010, 138, 20, 20, true, "one pixel lower"},
      {990, 200, 100, 200, true, "around the figure"},
  };
  TestSpiel Spiel(Level({StartZeile(5000, 3000)}));
  Spiel.Start();
  Hinstellen(1000);
  for (const Fall& F : Faelle) {
    TStart Ding(F.X, F.Y, F.Breite, F.Hoehe, "start");
    EXPECT_EQ(Ueberlappen(Ding, *Figur), F.Ueberlappt) << F.Was;
    EXPECT_EQ(Ueberlappen(*Figur, Ding), F.Ueberlappt) << F.Was << " (swapped)";
  }
}

TEST(WeltUeberlappen, EinZwirkAnDerKanteWirdNichtEingesammelt) {
  TestSpiel Spiel(Level({StartZeile(5000, 3000), ZwirkZeile(1040, 100, 3),
                         ZwirkZeile(1039, 100, 5)}));
  Spiel.Start();
  Hinstellen(1000);
  Spiel.Form->Aktualisieren();
  EXPECT_EQ(Figur->MBAnzahl, 5);
  EXPECT_EQ(Objekte.size(), 2u);
}

TEST(WeltBeruehrung, VerbrauchtesVerschwindetHindernisseUndOrteBleiben) {
  struct Fall {
    std::string Zeile;
    bool Bleibt;
  };
  // Each object overlaps the figure standing at x 1000..1040, y 39..119.
  const Fall Faelle[] = {
      {"1,1010,100,20,1,20,1,,,start,", true},
      {PlattformZeile(1000, 100, 1, -10000, 10000, 0), true},
      {ZwirkZeile(1010, 100, 5), false},
      {"4,1010,100,40,1,20,1,,,,", false},
      {"6,1010,100,20,1,5,1,,,heiltrank,", false},
      {HindernissZeile(1000, 100, 1), true},
      {"8,1010,100,20,1,20,1,10,,mg,", false},
      {"9,1010,100,20,1,20,1,,,ammo,", false},
      {"10,1010,100,20,1,20,1,,,start,", true},
      {"11,1010,100,20,1,20,1,5,,ammo,", false},
      {"13,1010,100,20,1,20,1,4,,start,", true},
      {"14,1010,100,40,1,100,1,,,d,0,", true},
      {"15,1010,100,20,1,20,1,,,start,", false},
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(F.Zeile);
    TestSpiel Spiel(Level({StartZeile(5000, 3000), F.Zeile}));
    Spiel.Start();
    Hinstellen(1000);
    TNichtLebende* Ding = Objekte[1].get();
    Spiel.Form->Aktualisieren();
    EXPECT_EQ(Objekte.size() == 2 && Objekte[1].get() == Ding, F.Bleibt);
  }
}

TEST(WeltBeruehrung, EinSchussTrifftDieFigurUndWirdGezaehltEntfernt) {
  TestSpiel Spiel(Level({StartZeile(5000, 3000)}));
  Spiel.Start();
  Hinstellen(1000);
  // It flies into the figure in this update's move and touches it in the same update.
  Dazu<TSchuss>(1045, 100, 20, 5, 1, -15.0, "heiltrank");
  AnzSchuesse = 1;
  Spiel.Form->Aktualisieren();
  EXPECT_EQ(Objekte.size(), 1u);
  EXPECT_EQ(AnzSchuesse, 0);
  EXPECT_EQ(Figur->Lebenspunkte, 1);
}

namespace {

// A test game with two still enemies "feind" (Art "feind": neither moves nor
// shoots) high above the figure, at x 2000 and 2010.
struct SchussAufFeinde {
  TestSpiel Spiel{Level({StartZeile(5000, 3000), "16,2000,400,40,1,40,1,,,feind,0,0,",
                         "16,2010,400,40,1,40,1,,,feind,0,0,"})};
  SchussAufFeinde() {
    Spiel.Ordner.Bild("feind", 40, 40, 0xC03030);
    Spiel.Start();
    Hinstellen(1000);
  }
};

}  // namespace

TEST(WeltTreffer, EinSchussTrifftNurDenErstenFeindDenErUeberlappt) {
  SchussAufFeinde F;
  TGegner* Erster = GegnerListe[0].get();
  TGegner* Zweiter = GegnerListe[1].get();
  Dazu<TSchuss>(2005, 390, 20, 5, 1, 0.0, "heiltrank");
  Dazu<TSchuss>(3000, 390, 20, 5, 1, 0.0, "heiltrank");  // a second one in flight
  AnzSchuesse = 2;
  F.Spiel.Form->Aktualisieren();
  EXPECT_EQ(Erster->Lebenspunkte, 1);
  EXPECT_EQ(Zweiter->Lebenspunkte, 2);
  EXPECT_EQ(Objekte.size(), 2u);
  EXPECT_EQ(AnzSchuesse, 1);
  EXPECT_EQ(GegnerListe.size(), 2u);
}

TEST(WeltTreffer, EinFeindMitNullLebenspunktenStirbtMitTodesklang) {
  struct Fall {
    int Schaden;
    bool Stirbt;
  };
  for (const Fall& Fall : {Fall{2, true}, Fall{1, false}}) {
    SCOPED_TRACE(Fall.Schaden);
    SchussAufFeinde F;
    TGegner* Zweiter = GegnerListe[1].get();
    Dazu<TSchuss>(2005, 390, 20, 5, Fall.Schaden, 0.0, "heiltrank");
    AnzSchuesse = 1;
    F.Spiel.App->Log().Take();
    F.Spiel.Form->Aktualisieren();
    const auto Ereignisse = F.Spiel.App->Log().Take();
    if (Fall.Stirbt) {
      ASSERT_EQ(GegnerListe.size(), 1u);
      EXPECT_EQ(GegnerListe[0].get(), Zweiter);
      ASSERT_GE(Zufallszahl, 1);
      ASSERT_LE(Zufallszahl, 7);
      ASSERT_EQ(Ereignisse.size(), 1u);
      EXPECT_EQ(Ereignisse[0], "wav sounds/gegnertod" + std::to_string(Zufallszahl) + ".wav");
    } else {
      EXPECT_EQ(GegnerListe.size(), 2u);
      EXPECT_EQ(GegnerListe[0]->Lebenspunkte, 1);
      EXPECT_TRUE(Ereignisse.empty());
    }
    EXPECT_EQ(Objekte.size(), 1u);
  }
}

TEST(WeltTreffer, OhneSchuesseImFlugWirdNichtsGeprueft) {
  SchussAufFeinde F;
  Dazu<TSchuss>(2005, 390, 20, 5, 1, 0.0, "heiltrank");
  AnzSchuesse = 0;
  F.Spiel.Form->Aktualisieren();
  EXPECT_EQ(GegnerListe[0]->Lebenspunkte, 2);
  EXPECT_EQ(Objekte.size(), 2u);
}

TEST(WeltTreffer, EinSchussInFigurUndFeindZugleichTrifftNurDieFigur) {
  SchussAufFeinde F;
  GegnerListe[0]->X = 1000;
  GegnerListe[0]->Y = 110;
  GegnerListe[0]->Lebenspunkte = 5;
  Figur->Unverwundbar = true;  // the enemy's own touch hurts nothing then
  Dazu<TSchuss>(1010, 100, 20, 5, 1, 0.0, "heiltrank");
  AnzSchuesse = 1;
  F.Spiel.Form->Aktualisieren();
  EXPECT_EQ(GegnerListe[0]->Lebenspunkte, 5);
  EXPECT_EQ(Objekte.size(), 1u);
  EXPECT_EQ(AnzSchuesse, 0);
}

TEST(WeltFeinde, EinVerfolgerBewegtSichZuerstUndGreiftDannImSelbenTaktAn) {
  TestSpiel Spiel(Level({StartZeile(5000, 3000), "16,955,119,40,1,40,1,,,gegner1j,10,0,"}));
  Spiel.Ordner.Bild("gegner1j", 40, 40, 0xC03030);
  Spiel.Start();
  Hinstellen(1000);
  Spiel.Form->Aktualisieren();
  EXPECT_EQ(GegnerListe[0]->X, 965);
  EXPECT_EQ(Figur->Lebenspunkte, 1);
}

namespace {

// A platform 100 wide that turns at XMin 490, XMax 1000, YMin 50 and YMax 150,
// with the figure riding it 30 px from its left edge.
struct Fahrt {
  TestSpiel Spiel{Level({StartZeile(5000, 3000)})};
  TBewegtesHinderniss* Plattform = nullptr;
  Fahrt(int X, int XGeschwindigkeit, int Y = 100, int YGeschwindigkeit = 0) {
    Spiel.Start();
    Plattform = &Dazu<TBewegtesHinderniss>(X, Y, 100, 40, 1, 490, 1000, 50, 150,
                                           XGeschwindigkeit, YGeschwindigkeit, false, "block");
    Hinstellen(X + 30, Y + 83);
    PlattformNr = 1;
  }
};

}  // namespace

TEST(WeltPlattform, SieWendetJenseitsDerGrenzeUndTraegtDieFigurMitDerNeuenGeschwindigkeit) {
  struct Fall {
    int X, XG, Y, YG;
    int NeuX, NeuXG, NeuY, NeuYG;
    int FigurY;  // after the update: carried, then the jump rule and the ground
    const char* Was;
  };
  const Fall Faelle[] = {
      {493, -3, 100, 0, 490, -3, 100, 0, 183, "on XMin: keeps its speed"},
      {492, -3, 100, 0, 489, 3, 100, 0, 183, "at XMin - 1: turns"},
      {997, 3, 100, 0, 1000, 3, 100, 0, 183, "on XMax: keeps its speed"},
      {998, 3, 100, 0, 1001, -3, 100, 0, 183, "at XMax + 1: turns"},
      {700, 0, 52, -2, 700, 0, 50, -2, 133, "on YMin: keeps its speed"},
      // Down by the old speed, the rider up by the new one: 3 px above, falling 1.
      {700, 0, 51, -2, 700, 0, 49, 2, 135, "at YMin - 1: turns"},
      {700, 0, 149, 2, 700, 0, 151, -2, 234, "at YMax + 1: turns"},
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(F.Was);
    Fahrt Fa(F.X, F.XG, F.Y, F.YG);
    const int FigurX = Figur->X;
    Fa.Spiel.Form->Aktualisieren();
    EXPECT_EQ(Fa.Plattform->X, F.NeuX);
    EXPECT_EQ(Fa.Plattform->XGeschwindigkeit, F.NeuXG);
    EXPECT_EQ(Fa.Plattform->Y, F.NeuY);
    EXPECT_EQ(Fa.Plattform->YGeschwindigkeit, F.NeuYG);
    // The rider is carried by the speed after the turn and stands on the platform.
    EXPECT_EQ(Figur->X, FigurX + F.NeuXG);
    EXPECT_EQ(BodenLinks, F.NeuX);
    EXPECT_EQ(BodenRechts, F.NeuX + 100);
    EXPECT_EQ(Bodenhoehe, F.NeuY + 3);
    EXPECT_EQ(Figur->Y, F.FigurY);
    EXPECT_EQ(PlattformNr, 1);
  }
}

TEST(WeltPlattform, OhnePassendePlattformNrWirdNiemandGetragen) {
  Fahrt Fa(700, 3);
  PlattformNr = 0;
  const int FigurX = Figur->X;
  Fa.Spiel.Form->Aktualisieren();
  EXPECT_EQ(Fa.Plattform->X, 703);
  EXPECT_EQ(Figur->X, FigurX);
}

TEST(WeltPlattform, DieFigurFaehrtWeiterWennEinObjektDavorEingesammeltWird) {
  TestSpiel Spiel(Level({StartZeile(5000, 3000), ZwirkZeile(760, 150, 5),
                         PlattformZeile(700, 100, 2, 0, 5000, 4)}));
  Spiel.Start();
  Hinstellen(730, 183);
  PlattformNr = 2;
  TNichtLebende* Plattform = Objekte[2].get();
  const int FigurX = Figur->X;

  Spiel.Takt();  // carried, then collects the Zwirk before the platform
  EXPECT_EQ(Figur->MBAnzahl, 5);
  ASSERT_EQ(Objekte.size(), 2u);
  EXPECT_EQ(Objekte[1].get(), Plattform);
  EXPECT_EQ(static_cast<THinderniss*>(Plattform)->Nr, 1);
  EXPECT_EQ(PlattformNr, 1);

  for (int i = 0; i < 20; ++i) Spiel.Takt();
  EXPECT_EQ(Figur->X, FigurX + 21 * 4);
  EXPECT_EQ(Figur->Y, 183);
  EXPECT_EQ(Figur->Links() - Plattform->X, 30);
  EXPECT_EQ(PlattformNr, 1);
}

// The whole way: the figure falls onto a moving platform, rides it, and keeps
// riding after collecting a Zwirk listed before the platform.
TEST(WeltPlattform, AufgesprungenUndMitgefahrenAuchNachDemEinsammeln) {
  TestSpiel Spiel(Level({StartZeile(100, 300), ZwirkZeile(200, 200, 5),
                         PlattformZeile(80, 150, 2, 0, 5000, 2)}),
                  "", 3000);
  // Where on the platform the figure stands, once it rides it.
  std::vector<int> Abstand;
  Spiel.Form->NachSpieltakt = [&] {
    if (PlattformNr > 0 && PlattformNr < static_cast<int>(Objekte.size())) {
      Abstand.push_back(Figur->Links() - Objekte[PlattformNr]->X);
    }
  };
  Spiel.Laufe();
  EXPECT_EQ(Figur->MBAnzahl, 5);
  ASSERT_EQ(Objekte.size(), 2u);
  const TMap& Plattform = *Objekte[1];
  EXPECT_EQ(PlattformNr, 1);
  EXPECT_EQ(Figur->Y, Plattform.Y + 83);
  EXPECT_GT(Plattform.X, 80 + 2 * 100);
  ASSERT_GT(Abstand.size(), 100u);
  for (int A : Abstand) EXPECT_EQ(A, Abstand.front());
}

TEST(WeltEntferneObjekt, HindernisseBekommenIhrenNeuenIndexUndDieFahrtBleibt) {
  struct Fall {
    int PlattformNrVorher;
    int PlattformNrNachher;
    const char* Was;
  };
  const Fall Faelle[] = {
      {3, 2, "riding the platform behind the removed entry"},
      {-1, -1, "after a fixed obstacle"},
      {0, 0, "on no surface"},
      {2, 2, "index of the obstacle, which carries nothing"},
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(F.Was);
    TestSpiel Spiel(Level({StartZeile(5000, 3000), ZwirkZeile(100, 3000, 1),
                           HindernissZeile(200, 3000, 77), PlattformZeile(400, 3000, 55, 0, 1000, 0)}));
    Spiel.Start();
    PlattformNr = F.PlattformNrVorher;
    auto* Hinderniss = static_cast<THinderniss*>(Objekte[2].get());
    auto* Plattform = static_cast<THinderniss*>(Objekte[3].get());
    Spiel.Form->EntferneObjekt(1);
    ASSERT_EQ(Objekte.size(), 3u);
    EXPECT_EQ(Objekte[1].get(), Hinderniss);
    EXPECT_EQ(Objekte[2].get(), Plattform);
    EXPECT_EQ(Hinderniss->Nr, 1);
    EXPECT_EQ(Plattform->Nr, 2);
    EXPECT_EQ(PlattformNr, F.PlattformNrNachher);
  }
}

TEST(WeltEntferneObjekt, EineEntfernungHinterDerPlattformAendertNichts) {
  TestSpiel Spiel(Level({StartZeile(5000, 3000), PlattformZeile(400, 3000, 1, 0, 1000, 0),
                         ZwirkZeile(100, 3000, 1)}));
  Spiel.Start();
  PlattformNr = 1;
  Spiel.Form->EntferneObjekt(2);
  EXPECT_EQ(PlattformNr, 1);
  EXPECT_EQ(static_cast<THinderniss*>(Objekte[1].get())->Nr, 1);
}

TEST(WeltLabels, SieZeigenDenStandVorDerAktualisierung) {
  TestSpiel Spiel(Level({StartZeile(5000, 3000), ZwirkZeile(1010, 100, 5)}));
  Spiel.Start();
  Hinstellen(1000);
  Figur->MBAnzahl = 7;
  Figur->Lebenspunkte = 2;
  Figur->AnzLeben = 3;
  AnzSchuesse = 4;
  Spiel.Form->Aktualisieren();
  EXPECT_EQ(Figur->MBAnzahl, 12);
  EXPECT_EQ(Spiel.Form->lblMB.caption, "7");
  EXPECT_EQ(Spiel.Form->lblLebenspunkte.caption, "2");
  EXPECT_EQ(Spiel.Form->lblAnzLeben.caption, "3");
  EXPECT_EQ(Spiel.Form->lblWaffen.caption, "");  // no weapon carried
  EXPECT_EQ(Spiel.Form->lblAktuelleWaffe.caption, "");
  EXPECT_EQ(Spiel.Form->lblUebrige.caption, "");
  EXPECT_EQ(Spiel.Form->lblUnverwundbar.caption, "False");

  Spiel.Form->Aktualisieren();
  EXPECT_EQ(Spiel.Form->lblMB.caption, "12");
}

TEST(WeltLabels, WaffenlabelsZeigenSchuesseImFlugUndBehaltenDieLetzteWaffe) {
  TestSpiel Spiel(Level({StartZeile(5000, 3000)}));
  Spiel.Start();
  Hinstellen(1000);
  Figur->Waffen.push_back(std::make_unique<TWaffe>(40, 20, 100, 1, 17, 300, "mg", "mg"));
  Figur->AktuelleWaffe = Figur->Waffen[0].get();
  Figur->Unverwundbar = true;
  AnzSchuesse = 3;  // enemy shots count as well
  Spiel.Form->Aktualisieren();
  EXPECT_EQ(Spiel.Form->lblWaffen.caption, "3");
  EXPECT_EQ(Spiel.Form->lblAktuelleWaffe.caption, "mg");
  EXPECT_EQ(Spiel.Form->lblUebrige.caption, "17");
  EXPECT_EQ(Spiel.Form->lblUnverwundbar.caption, "True");

  // Put away: the two labels keep their last text.
  Figur->AktuelleWaffe = nullptr;
  Figur->Waffen[0]->UebrigeSchuesse = 9;
  AnzSchuesse = 0;
  Figur->Unverwundbar = false;
  Spiel.Form->Aktualisieren();
  EXPECT_EQ(Spiel.Form->lblWaffen.caption, "0");
  EXPECT_EQ(Spiel.Form->lblAktuelleWaffe.caption, "mg");
  EXPECT_EQ(Spiel.Form->lblUebrige.caption, "17");
  EXPECT_EQ(Spiel.Form->lblUnverwundbar.caption, "False");
}
