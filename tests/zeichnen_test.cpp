// The frames: sprites through their masks, the tiled background with its seam,
// what is visible, where figure and weapon stand, and the menu frame with its
// buttons, banners and what it does to the level.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "objects/uStart.h"
#include "support/Spielhilfen.h"
#include "support/Testspiel.h"

using platform::Bitmap;

namespace {

constexpr std::uint32_t kSpielerBlau = 0x2050C0;
constexpr std::uint32_t kMarke = 0xFF0000;
constexpr std::uint32_t kFeind = 0xC03030;
constexpr std::uint32_t kStartGruen = 0x00FF00;

// A level whose start marker lies far above the view, so that a frame shows
// nothing but what a test puts there; the figure starts above the view too.
struct LeereSzene {
  TestSpiel Spiel;
  explicit LeereSzene(const std::string& Hintergrund = "hg")
      : Spiel(Level({StartZeile(100, 3000)}, Hintergrund)) {
    Spiel.Ordner.Bild("marke", 10, 10, kMarke);
  }
  void Start(int SichtX) {
    Spiel.Start();
    Figur->X = SichtX;
    Figur->Y = 3000;
  }
  std::uint32_t Bild(int x, int y) const { return Spiel.Form->Image1.picture.Pixel(x, y); }
};

Bitmap Zeile(std::initializer_list<std::uint32_t> Punkte) {
  Bitmap B(static_cast<int>(Punkte.size()), 1);
  int x = 0;
  for (std::uint32_t P : Punkte) B.SetPixel(x++, 0, P);
  return B;
}

Bitmap Quadrat2(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  Bitmap B(2, 2);
  B.SetPixel(0, 0, a);
  B.SetPixel(1, 0, b);
  B.SetPixel(0, 1, c);
  B.SetPixel(1, 1, d);
  return B;
}

}  // namespace

TEST(ZeichneMaskiert, ErstMaskeMitUndDannBildMitXor) {
  LeereSzene S;
  S.Start(0);
  Puffer.Fill(0xABCDEF);
  const Bitmap Bild = Zeile({0x00000F, 0x123456, 0x000000});
  const Bitmap Maske = Zeile({0xFFFFFF, 0x0F0F0F, 0x000000});
  S.Spiel.Form->ZeichneMaskiert(Bild, Maske, 10, 20, 3, 1);
  EXPECT_EQ(Puffer.Pixel(10, 20), (0xABCDEFu & 0xFFFFFFu) ^ 0x00000Fu);
  EXPECT_EQ(Puffer.Pixel(11, 20), (0xABCDEFu & 0x0F0F0Fu) ^ 0x123456u);
  EXPECT_EQ(Puffer.Pixel(12, 20), 0x000000u);
  EXPECT_EQ(Puffer.Pixel(9, 20), 0xABCDEFu);
  EXPECT_EQ(Puffer.Pixel(13, 20), 0xABCDEFu);
  EXPECT_EQ(Puffer.Pixel(10, 21), 0xABCDEFu);
}

TEST(ZeichneMaskiert, BildUndMaskeWerdenAufDenKastenGestreckt) {
  LeereSzene S;
  S.Start(0);
  Puffer.Fill(0x445566);
  // Transparent on the left (white mask, black picture), opaque on the right.
  const Bitmap Bild = Quadrat2(0x000000, 0x00AA00, 0x000000, 0x0000BB);
  const Bitmap Maske = Quadrat2(0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000);
  S.Spiel.Form->ZeichneMaskiert(Bild, Maske, 100, 100, 40, 60);
  EXPECT_EQ(Puffer.Pixel(101, 101), 0x445566u);
  EXPECT_EQ(Puffer.Pixel(119, 159), 0x445566u);
  EXPECT_EQ(Puffer.Pixel(121, 101), 0x00AA00u);
  EXPECT_EQ(Puffer.Pixel(139, 129), 0x00AA00u);
  EXPECT_EQ(Puffer.Pixel(121, 131), 0x0000BBu);
  EXPECT_EQ(Puffer.Pixel(139, 159), 0x0000BBu);
  EXPECT_EQ(Puffer.Pixel(140, 130), 0x445566u);
  EXPECT_EQ(Puffer.Pixel(130, 160), 0x445566u);
}

// Screen column s shows background column (Figur.X + s) mod B wherever the rule
// reaches, with B = 1000: across the seam, left of the background's start, and
// several copies to the right.
TEST(BildHintergrund, ZweiKopienOhneNaht) {
  for (int SichtX : {600, 0, -300, -800, -1000, 500, 999, 1600, 123456}) {
    SCOPED_TRACE(SichtX);
    LeereSzene S;
    S.Start(SichtX);
    S.Spiel.Form->ZeichneSpiel();
    int Fehler = 0;
    for (int s = 0; s < 500 && Fehler < 5; ++s) {
      const int Spalte = ((SichtX + s) % 1000 + 1000) % 1000;
      for (int y : {0, 137, 499}) {
        if (S.Bild(s, y) != HgPixel(Spalte, y)) {
          ADD_FAILURE() << "column " << s << " row " << y << ": " << std::hex << S.Bild(s, y)
                        << " instead of background column " << std::dec << Spalte;
          ++Fehler;
        }
      }
    }
  }
}

TEST(BildHintergrund, WoKeineKopieHinreichtZeigtDieSichtEineFlacheFarbe) {
  struct Fall {
    std::string Hintergrund;
    int B, H;
    int SichtX;
    int Von, Bis;  // the view's columns that a copy reaches
  };
  const Fall Faelle[] = {
      // Narrower than the view: the buffer is only 300 wide.
      {"schmal", 300, 500, 0, 0, 300},
      // k = 3: the first copy starts 150 px left of the picture; the second
      // lands at 450, beyond the buffer.
      {"schmal", 300, 500, 450, 150, 300},
      {"flach", 1000, 300, 0, 0, 500},  // lower than the view: rows from 300 down
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(F.Hintergrund + " " + std::to_string(F.SichtX));
    LeereSzene S(F.Hintergrund);
    Bitmap Hg(F.B, F.H);
    for (int y = 0; y < F.H; ++y) {
      for (int x = 0; x < F.B; ++x) Hg.SetPixel(x, y, HgPixel(x, y));
    }
    Hg.Save(S.Spiel.Ordner.Pfad() / "bilder" / (F.Hintergrund + ".bmp"));
    S.Start(F.SichtX);
    // A figure drawn into an earlier frame must not linger where no copy reaches.
    Figur->Y = 300;
    S.Spiel.Form->ZeichneSpiel();
    Figur->Y = 3000;
    S.Spiel.Form->ZeichneSpiel();
    for (int s = 0; s < 500; ++s) {
      for (int y = 0; y < 500; y += 7) {
        const bool Erreicht = F.Von <= s && s < F.Bis && y < F.H;
        const std::uint32_t Soll = Erreicht ? HgPixel((F.SichtX + s) % F.B, y) : 0u;
        ASSERT_EQ(S.Bild(s, y), Soll) << "column " << s << " row " << y;
      }
    }
  }
}

TEST(BildHintergrund, WeiterLinksAlsEineBreiteBleibtNichtsVomVorigenBildStehen) {
  LeereSzene S;
  S.Start(0);
  Figur->Y = 300;
  S.Spiel.Form->ZeichneSpiel();  // the figure at screen x 250..289
  Figur->X = -1300;
  Figur->Y = 3000;
  S.Spiel.Form->ZeichneSpiel();
  // The first copy reads from x -300: columns 0..199 of the picture land at
  // 300..499; nothing reaches the first 300 columns.
  for (int y : {0, 250, 450}) {
    for (int s = 0; s < 300; ++s) ASSERT_EQ(S.Bild(s, y), 0u) << s << "," << y;
    for (int s = 300; s < 500; ++s) ASSERT_EQ(S.Bild(s, y), HgPixel(s - 300, y)) << s << "," << y;
  }
}

// Sichtbar: Figur.X < X + Breite, X < Figur.X + 500, Y > 0, Y - Hoehe < 500.
// The buffer is as big as the background (1000 x 700 here), so an object drawn
// in spite of the test would show in it beyond the view.
TEST(BildSichtbarkeit, NurWasImSichtfeldLiegtWirdGezeichnet) {
  struct Fall {
    int X, Y;      // the 10 x 10 marker, with the view at Figur.X = 1000
    int Px, Py;    // where it would show in the buffer
    bool Gezeichnet;
  };
  const Fall Faelle[] = {
      {1500, 300, 500, 200, false},  // X = Figur.X + 500
      {1499, 300, 499, 200, true},
      {991, 300, 0, 200, true},      // X + Breite = Figur.X + 1
      {1200, 0, 200, 500, false},    // Y = 0
      {1200, 1, 200, 499, true},
      {1200, 509, 200, 0, true},     // Y - Hoehe = 499
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(std::to_string(F.X) + "," + std::to_string(F.Y));
    LeereSzene S("hoch");
    Bitmap Hg(1000, 700, 0x102030);
    Hg.Save(S.Spiel.Ordner.Pfad() / "bilder" / "hoch.bmp");
    S.Start(1000);
    Dazu<TStart>(F.X, F.Y, 10, 10, "marke");
    S.Spiel.Form->ZeichneSpiel();
    EXPECT_EQ(Puffer.Pixel(F.Px, F.Py) == kMarke, F.Gezeichnet);
  }
}

TEST(BildSpielbild, ObjekteDannFeindeDannDieFigur) {
  TestSpiel Spiel(Level({StartZeile(100, 3000), "1,1230,150,20,1,20,1,,,marke,",
                         "16,1240,150,20,1,20,1,,,feind,0,0,"}));
  Spiel.Ordner.Bild("marke", 10, 10, kMarke);
  Spiel.Ordner.Bild("feind", 10, 10, kFeind);
  Spiel.Start();
  Figur->X = 1000;
  Figur->Y = 160;
  Spiel.Form->ZeichneSpiel();
  const auto Punkt = [&](int x, int y) { return Spiel.Form->Image1.picture.Pixel(x, y); };
  EXPECT_EQ(Punkt(235, 355), kMarke);        // object: x 230..249, y 350..369
  EXPECT_EQ(Punkt(245, 355), kFeind);        // enemy, x 240..259, over the object
  EXPECT_EQ(Punkt(255, 355), kSpielerBlau);  // figure, x 250..289, y 340..419, over both
  EXPECT_EQ(Punkt(275, 340), kSpielerBlau);
  EXPECT_EQ(Punkt(245, 370), HgPixel(245, 370));
  EXPECT_EQ(Punkt(290, 400), HgPixel(290, 400));
  EXPECT_EQ(Punkt(270, 339), HgPixel(270, 339));
}

TEST(BildSpielbild, DieWaffeLiegtBei255NachRechtsSonstBei205) {
  struct Fall {
    int Richtung;
    bool Menue;
    int WaffeX;
  };
  const Fall Faelle[] = {{2, false, 255}, {1, false, 205}, {0, false, 205},
                         {2, true, 255},  {1, true, 255},  {0, true, 255}};
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(std::to_string(F.Richtung) + (F.Menue ? " menu" : " game"));
    LeereSzene S;
    S.Start(1000);
    Figur->Y = 200;  // figure top at screen row 300; weapon top at 330
    Figur->Richtung = F.Richtung;
    // Drawn at the weapon's own size, 30 x 10, from its 40 x 20 picture.
    Figur->Waffen.push_back(std::make_unique<TWaffe>(30, 10, 100, 1, 20, 300, "mg", "mg"));
    Figur->AktuelleWaffe = Figur->Waffen[0].get();
    if (F.Menue) {
      S.Spiel.Form->ZeichneMenue();
    } else {
      S.Spiel.Form->ZeichneSpiel();
    }
    const std::uint32_t Grau = 0x808080;
    EXPECT_EQ(S.Bild(F.WaffeX, 330), Grau);
    EXPECT_EQ(S.Bild(F.WaffeX + 29, 339), Grau);
    EXPECT_NE(S.Bild(F.WaffeX - 1, 330), Grau);
    EXPECT_NE(S.Bild(F.WaffeX + 30, 335), Grau);
    EXPECT_NE(S.Bild(F.WaffeX + 5, 340), Grau);
    EXPECT_NE(S.Bild(F.WaffeX + 5, 329), Grau);
  }
}

namespace {

// The three buttons in colours of their own, so each one's place shows.
void KnoepfeEinfaerben() {
  InfoBlau = Bitmap(200, 50, 0x000011);
  MapBlau = Bitmap(200, 50, 0x000022);
  ExitBlau = Bitmap(200, 50, 0x000033);
}

}  // namespace

TEST(BildMenuebild, KnoepfeOhneFeindeUndDieListenBleiben) {
  TestSpiel Spiel(Level({StartZeile(1100, 200), "16,1200,200,20,1,20,1,,,feind,0,0,"}));
  Spiel.Ordner.Bild("feind", 10, 10, kFeind);
  Spiel.Start();
  KnoepfeEinfaerben();
  // A mask bigger than its button: only the picture's size is drawn.
  InfoMaske = Bitmap(300, 80, 0x000000);
  Figur->X = 1000;
  const std::int64_t Vorher = Spiel.App->Clock().Now();
  Spiel.Form->ZeichneMenue();
  const auto Punkt = [&](int x, int y) { return Spiel.Form->Image1.picture.Pixel(x, y); };
  EXPECT_EQ(Punkt(150, 150), 0x000011u);
  EXPECT_EQ(Punkt(349, 199), 0x000011u);
  EXPECT_EQ(Punkt(150, 200), 0x000022u);
  EXPECT_EQ(Punkt(349, 249), 0x000022u);
  EXPECT_EQ(Punkt(150, 250), 0x000033u);
  EXPECT_EQ(Punkt(349, 299), 0x000033u);
  EXPECT_EQ(Punkt(360, 160), HgPixel(360, 160));
  EXPECT_EQ(Punkt(149, 150), HgPixel(149, 150));
  EXPECT_EQ(Punkt(200, 300), HgPixel(200, 300));
  EXPECT_EQ(Punkt(105, 305), kStartGruen);       // objects are drawn: x 100..139
  EXPECT_EQ(Punkt(205, 305), HgPixel(205, 305));  // no enemy in the menu
  EXPECT_EQ(Objekte.size(), 1u);
  EXPECT_EQ(GegnerListe.size(), 1u);
  EXPECT_FALSE(NeuLaden);
  EXPECT_EQ(Spiel.App->Clock().Now(), Vorher);

  // Back in the game frame the enemy is there again.
  Spiel.Form->ZeichneSpiel();
  EXPECT_EQ(Punkt(205, 305), kFeind);
}

TEST(BildMenuebild, BannerLeerenDieListenUndVerlangenEinenNeustart) {
  struct Fall {
    int AnzLeben;
    bool Gewonnen;
    std::uint32_t Banner;  // 0: none
    int Pause;
  };
  const Fall Faelle[] = {
      {3, false, 0, 0},
      {0, false, 0x400000, 0},
      {-1, false, 0x400000, 0},
      {3, true, 0x004000, 300},
      {0, true, 0x004000, 300},  // the win banner over the game-over banner
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(std::to_string(F.AnzLeben) + (F.Gewonnen ? " won" : ""));
    TestSpiel Spiel(Level({StartZeile(1100, 3000), ZwirkZeile(1100, 150, 1),
                           "16,1300,200,20,1,20,1,,,feind,0,0,"}));
    Spiel.Ordner.Bild("feind", 10, 10, kFeind);
    Spiel.Start();
    Figur->X = 1000;
    Figur->Y = 3000;
    Figur->AnzLeben = F.AnzLeben;
    Gewonnen = F.Gewonnen;
    const std::int64_t Vorher = Spiel.App->Clock().Now();
    Spiel.Form->ZeichneMenue();
    const auto Punkt = [&](int x, int y) { return Spiel.Form->Image1.picture.Pixel(x, y); };
    EXPECT_EQ(Spiel.App->Clock().Now() - Vorher, F.Pause);
    // The first banner frame still shows the objects: the Zwirk at x 100..119.
    EXPECT_EQ(Punkt(110, 360), 0xA0A000u);
    if (F.Banner != 0) {
      EXPECT_EQ(Punkt(150, 10), F.Banner);
      EXPECT_EQ(Punkt(349, 109), F.Banner);
      EXPECT_EQ(Punkt(350, 60), HgPixel(350, 60));
      EXPECT_TRUE(Objekte.empty());
      EXPECT_TRUE(GegnerListe.empty());
      EXPECT_TRUE(NeuLaden);
      Spiel.Form->ZeichneMenue();
      EXPECT_EQ(Punkt(110, 360), HgPixel(110, 360));
      EXPECT_EQ(Punkt(150, 10), F.Banner);
    } else {
      EXPECT_EQ(Punkt(150, 10), HgPixel(150, 10));
      EXPECT_EQ(Objekte.size(), 2u);
      EXPECT_EQ(GegnerListe.size(), 1u);
      EXPECT_FALSE(NeuLaden);
    }
  }
}
