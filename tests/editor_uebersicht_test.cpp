// The level overview: the whole level as the game draws it, the designer's
// marks over it, and zwirk --overview.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "editor/Uebersicht.h"
#include "platform/Png.h"
#include "platform/sdl/SdlText.h"
#include "shell/LevelFehler.h"
#include "support/Dateiinhalt.h"
#include "support/Prozess.h"
#include "support/Testspiel.h"

namespace {

namespace fs = std::filesystem;
using editor::Leveldokument;

const fs::path kSpiel = ZWIRK_GAME_DIR;
const char* const kMitgeliefert[] = {"Map101.txt", "Map1.txt", "Map2.txt"};

// The box around every object and the play field from y 0 to 500.
struct Umfang {
  long long Links = std::numeric_limits<long long>::max(), Rechts = 0, Oben = 500, Unten = 0;
};
Umfang UmfangVon(const Leveldokument& D) {
  Umfang U;
  U.Rechts = std::numeric_limits<long long>::min();
  for (const editor::Objekt& O : D.Objekte()) {
    const auto K = editor::KastenVon(O);
    U.Links = std::min<long long>(U.Links, K->X);
    U.Rechts = std::max<long long>(U.Rechts, static_cast<long long>(K->X) + K->Breite);
    U.Oben = std::max<long long>(U.Oben, K->Y);
    U.Unten = std::min<long long>(U.Unten, static_cast<long long>(K->Y) - K->Hoehe);
  }
  return U;
}

bool Bedeckt(const editor::Kasten& K, long long X, long long Y) {
  return X >= K.X && X < K.X + K.Breite && Y <= K.Y && Y > K.Y - K.Hoehe;
}

// Each shipped level is drawn whole: as wide and high as its objects reach,
// the background tiled as the view shows it, and each obstacle's corner as the
// game draws it, its mask over the background, then its picture.
TEST(Levelbild, ShippedLevelsAreDrawnWholeAsTheGameDrawsThem) {
  const platform::GameFolder Ordner(kSpiel);
  for (const char* Name : kMitgeliefert) {
    SCOPED_TRACE(Name);
    const std::string Bytes = Dateiinhalt(kSpiel / Name);
    const Leveldokument D = Leveldokument::Lesen(Bytes);
    const Levelbild Bild = ZeichneLevelbild(Ordner, Name, Bytes);
    const Umfang U = UmfangVon(D);
    EXPECT_EQ(Bild.LinksX, U.Links);
    EXPECT_EQ(Bild.ObenY, U.Oben);
    ASSERT_EQ(Bild.Bild.Width(), U.Rechts - U.Links);
    ASSERT_EQ(Bild.Bild.Height(), U.Oben - U.Unten);

    const platform::Bitmap Hintergrund =
        platform::Bitmap::Load(Ordner.Find("bilder/" + D.Hintergrund() + ".bmp"));
    const auto Frei = [&](long long X, long long Y, std::size_t Ausser) {
      for (std::size_t i = 0; i < D.Anzahl(); ++i) {
        if (i != Ausser && Bedeckt(*editor::KastenVon(D[i]), X, Y)) return false;
      }
      return true;
    };
    const auto Punkt = [&](long long X, long long Y) {
      return Bild.Bild.Pixel(static_cast<int>(X - Bild.LinksX), static_cast<int>(Bild.ObenY - Y));
    };
    // The background, where no object stands: the view at x shows column x
    // modulo its width, row 500 - y; above y 500 nothing.
    int Hintergrundpunkte = 0;
    for (long long X = U.Links; X < U.Rechts; X += 97) {
      for (long long Y : {450LL, 260LL, 30LL, 620LL}) {
        if (!Frei(X, Y, D.Anzahl())) continue;
        const long long Spalte = ((X % Hintergrund.Width()) + Hintergrund.Width()) % Hintergrund.Width();
        const std::uint32_t Erwartet =
            Y > 500 ? 0 : Hintergrund.Pixel(static_cast<int>(Spalte), static_cast<int>(500 - Y));
        ASSERT_EQ(Punkt(X, Y), Erwartet) << "x " << X << ", y " << Y;
        ++Hintergrundpunkte;
      }
    }
    EXPECT_GT(Hintergrundpunkte, 100);
    int Ecken = 0;
    for (std::size_t i = 0; i < D.Anzahl(); ++i) {
      const editor::Kasten K = *editor::KastenVon(D[i]);
      if (D[i].Typ() != 7 || K.Y > 500 || K.Y <= 0 || !Frei(K.X, K.Y, i)) continue;
      const std::string Bildname = "bilder/" + D[i].Text(10);
      const platform::Bitmap Bildchen = platform::Bitmap::Load(Ordner.Find(Bildname + ".bmp"));
      const platform::Bitmap Maske = platform::Bitmap::Load(Ordner.Find(Bildname + "_n.bmp"));
      const long long Spalte = ((K.X % Hintergrund.Width()) + Hintergrund.Width()) % Hintergrund.Width();
      const std::uint32_t Darunter = Hintergrund.Pixel(static_cast<int>(Spalte), 500 - K.Y);
      ASSERT_EQ(Punkt(K.X, K.Y), (Darunter & Maske.Pixel(0, 0)) ^ Bildchen.Pixel(0, 0))
          << "line " << Leveldokument::Zeile(i);
      ++Ecken;
    }
    EXPECT_GT(Ecken, 10);
  }
}

const std::string kMarkenlevel =
    "9\n"
    "1,100,140,40,1,40,1,0,false,start,\n"
    "2,300,100,100,1,20,1,0,false,lift,1,200,600,50,300,3,0,\n"
    "13,700,140,40,1,60,1,4,false,portal2,\n"
    "12,1000,140,40,1,60,1,4,false,portal,\n"
    "11,1200,60,30,1,20,1,3,false,schluessel,\n"
    "17,1300,200,40,1,160,1,3,false,tor,0,\n"
    "14,1400,200,40,1,160,1,0,false,tuer,0,\n"
    "10,1500,100,40,1,60,1,0,false,fahne,\n"
    "15,1600,160,60,1,120,1,0,false,ziel,\n"
    "himmel\n";

struct Schrift {
  int X, Y;
  std::string Text;
  std::uint32_t Farbe;
  friend bool operator==(const Schrift&, const Schrift&) = default;
};

// The marks lie where their objects are, in every view: frames, the path, the
// link and the labels, lines one world pixel thick.
TEST(Marken, LieOnTheirObjectsAtEveryZoom) {
  const Leveldokument D = Leveldokument::Lesen(kMarkenlevel);
  for (const int Zoom : {1, 2}) {
    SCOPED_TRACE(Zoom);
    editor::Ansicht Sicht;
    Sicht.Links = 50;
    Sicht.Oben = 400;
    Sicht.Zoom = Zoom;
    platform::Bitmap Bild(1700 * Zoom, 500 * Zoom, 0x101010);
    std::vector<Schrift> Schriften;
    editor::ZeichneMarken(Bild, D, Sicht,
                          [&](platform::Bitmap&, int X, int Y, const std::string& T, std::uint32_t F) {
                            if (F != 0) Schriften.push_back({X, Y, T, F});
                          });
    // The world point (X, Y) and the one a pixel inside it, toward (DX, DY).
    const auto Bei = [&](int X, int Y, int DX = 0, int DY = 0) {
      return Bild.Pixel((X - 50) * Zoom + DX, (400 - Y) * Zoom + DY);
    };
    // The start marker's frame: its corners, not its inside.
    EXPECT_EQ(Bei(100, 140), editor::kStartfarbe);
    EXPECT_EQ(Bei(139, 101), editor::kStartfarbe);
    EXPECT_EQ(Bei(100, 140, Zoom - 1, Zoom - 1), editor::kStartfarbe);
    EXPECT_EQ(Bei(120, 120), 0x101010u);
    EXPECT_EQ(Bei(1500, 100), editor::kRueckkehrfarbe);
    // The platform's path: its corner at XMin, YMax; its far corner at XMax
    // plus the width, YMin less the height.
    EXPECT_EQ(Bei(200, 300), editor::kBahnfarbe);
    EXPECT_EQ(Bei(699, 31), editor::kBahnfarbe);
    EXPECT_EQ(Bei(450, 200), 0x101010u);
    // The teleporter of line 5 leads to the one of line 4: a line between their
    // middles, a square at the destination.
    EXPECT_EQ(Bei(850, 110), editor::kWegfarbe);
    EXPECT_EQ(Bei(721, 111), editor::kWegfarbe);
    EXPECT_EQ(Bei(850, 110, 0, Zoom), 0x101010u);
    // Labels above their objects, in the view's pixels.
    const auto Ort = [&](int X, int Y) {
      return std::pair{(X - 50) * Zoom, (400 - Y) * Zoom - 2};
    };
    const auto Schild = [&](int X, int Y, const char* T, std::uint32_t F) {
      return Schrift{Ort(X, Y).first, Ort(X, Y).second, T, F};
    };
    EXPECT_EQ(Schriften, (std::vector<Schrift>{
                             Schild(100, 140, "start", editor::kStartfarbe),
                             Schild(1200, 60, "key 3", editor::kNummernfarbe),
                             Schild(1300, 200, "door 3", editor::kNummernfarbe),
                             Schild(1400, 200, "door 5", editor::kNummernfarbe),
                             Schild(1500, 100, "checkpoint", editor::kRueckkehrfarbe),
                         }));
  }
}

// A level in a small game folder, with a background of two colours.
struct Kleinspiel {
  TestSpielordner Ordner;
  Kleinspiel() {
    Ordner.Grundausstattung();
    for (const char* Name : {"lift", "portal", "portal2", "schluessel", "tor", "tor_o", "tuer",
                             "fahne", "ziel", "zwirk"}) {
      Ordner.Bild(Name, 40, 40, 0xC08040);
    }
    platform::Bitmap Himmel(600, 500, 0x3040A0);
    for (int Y = 0; Y < 500; ++Y) {
      for (int X = 300; X < 600; ++X) Himmel.SetPixel(X, Y, 0x80C0FF);
    }
    Himmel.Save(Ordner.Pfad() / "bilder" / "himmel.bmp");
  }
};

// The overview is the level's picture at the scale, with the marks on top.
TEST(Uebersicht, ScalesTheLevelsPictureAndDrawsTheMarksOverIt) {
  Kleinspiel Spiel;
  const Leveldokument D = Leveldokument::Lesen(kMarkenlevel);
  const Levelbild Bild =
      ZeichneLevelbild(platform::GameFolder(Spiel.Ordner.Pfad()), "Test.txt", kMarkenlevel);
  ASSERT_EQ(Bild.Bild.Width(), 1660 - 100);
  ASSERT_EQ(Bild.Bild.Height(), 500);
  for (const double Massstab : {1.0, 0.5, 3.0}) {
    SCOPED_TRACE(Massstab);
    const platform::Bitmap U = editor::Uebersicht(Bild, D, Massstab, {});
    EXPECT_EQ(U.Width(), static_cast<int>(1560 * Massstab));
    EXPECT_EQ(U.Height(), static_cast<int>(500 * Massstab));
    const auto Bei = [&](double X, double Y) {
      return U.Pixel(static_cast<int>((X - 100) * Massstab), static_cast<int>((500 - Y) * Massstab));
    };
    EXPECT_EQ(Bei(100, 140), editor::kStartfarbe);
    EXPECT_EQ(Bei(120, 120), 0x00FF00u) << "the start marker's picture inside its frame";
    EXPECT_EQ(Bei(1220, 50), 0xC08040u) << "the key's picture";
    EXPECT_EQ(Bei(1250, 400), 0x3040A0u) << "the background's left half, x modulo its width";
    EXPECT_EQ(Bei(1150, 400), 0x80C0FFu) << "the background's right half";
  }
  EXPECT_THROW(editor::Uebersicht(Bild, D, 300, {}), platform::Error);

  // A level the game rejects has no picture: the level check's words.
  try {
    ZeichneLevelbild(platform::GameFolder(Spiel.Ordner.Pfad()), "Test.txt",
                     "1\n12,0,40,40,1,40,1,4,false,portal,\nhimmel\n");
    ADD_FAILURE() << "a teleporter without partner was drawn";
  } catch (const LevelFehler& e) {
    EXPECT_EQ(e.Zeile(), 2);
    EXPECT_NE(e.Grund().find("no teleporter with pair number 4"), std::string::npos) << e.Grund();
  }
}

// zwirk --overview FILE OUT.png [--dir DIR] [--scale F], options anywhere.
TEST(Uebersicht, TheCommandWritesThePictureOrSaysWhy) {
  Kleinspiel Spiel;
  const fs::path Level = Spiel.Ordner.Pfad() / "Marken.txt";
  Spiel.Ordner.Datei("Marken.txt", kMarkenlevel);
  const fs::path Bild = Spiel.Ordner.Pfad() / "bild.png";
  const std::string Dir = Spiel.Ordner.Pfad().string();
  for (const std::vector<std::string>& Argumente :
       {std::vector<std::string>{"--scale", "0.5", Level.string(), "--dir", Dir, "--overview",
                                 Bild.string()},
        std::vector<std::string>{"--overview", Level.string(), Bild.string(), "--dir", Dir}}) {
    fs::remove(Bild);
    const Prozessergebnis Lauf = Ausfuehren(ZWIRK_EXE, Argumente);
    ASSERT_EQ(Lauf.Status, 0) << Lauf.Fehlerausgabe;
    const double Massstab = Argumente.front() == "--scale" ? 0.5 : 1;
    const platform::Bitmap Png = platform::LoadPng(Bild);
    EXPECT_EQ(Png.Width(), static_cast<int>(1560 * Massstab));
    EXPECT_EQ(Png.Height(), static_cast<int>(500 * Massstab));
    EXPECT_EQ(Png.Pixel(static_cast<int>(1150 * Massstab), static_cast<int>(100 * Massstab)),
              0x3040A0u);
  }
  // The labels are written in the window's font: "start" above the start marker
  // (in the picture at scale 1, made last).
  if (platform::sdl::FindFont(platform::sdl::PreferredFonts(), "/usr/share/fonts")) {
    const platform::Bitmap Png = platform::LoadPng(Bild);
    int Schriftpunkte = 0;
    for (int Y = 330; Y < 358; ++Y) {
      for (int X = 0; X < 40; ++X) Schriftpunkte += Png.Pixel(X, Y) == editor::kStartfarbe;
    }
    EXPECT_GT(Schriftpunkte, 5);
  }

  Spiel.Ordner.Datei("Kaputt.txt", "1\n12,0,40,40,1,40,1,4,false,portal,\nhimmel\n");
  struct Fall {
    std::vector<std::string> Argumente;
    int Status;
    std::string Ausgabe;  // the start of standard output, or of standard error
  };
  const Fall Faelle[] = {
      {{"--overview", (Spiel.Ordner.Pfad() / "Kaputt.txt").string(), Bild.string(), "--dir", Dir},
       1, (Spiel.Ordner.Pfad() / "Kaputt.txt").string() + ":2: field 8: no teleporter"},
      {{"--overview", (Spiel.Ordner.Pfad() / "Fehlt.txt").string(), Bild.string(), "--dir", Dir},
       2, "zwirk: "},
      {{"--overview", Level.string(), (Level / "x.png").string(), "--dir", Dir},
       2, "zwirk: "},
      {{"--overview", Level.string(), Bild.string(), "--scale", "0"}, 2,
       "zwirk: --scale needs a number from 0.0625 to 16"},
      {{"--overview", Level.string()}, 2, "zwirk: --overview needs a level file and the picture"},
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(F.Argumente[1] + " " + (F.Argumente.size() > 2 ? F.Argumente[2] : ""));
    const Prozessergebnis Lauf = Ausfuehren(ZWIRK_EXE, F.Argumente);
    EXPECT_EQ(Lauf.Status, F.Status);
    const std::string& Text = F.Status == 1 ? Lauf.Ausgabe : Lauf.Fehlerausgabe;
    EXPECT_EQ(Text.rfind(F.Ausgabe, 0), 0u) << Text;
  }
}

}  // namespace
