// Composing a frame fast: a masked sprite drawn in one pass, the frame buffer
// whose part may be composed in the play field's picture instead, and ticks
// that take no frame-sized memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Controls.h"
#include "platform/FrameBuffer.h"
#include "platform/InputScript.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/Spur.h"
#include "support/Spielhilfen.h"
#include "support/Testspiel.h"
#include "support/Zuteilungen.h"

namespace {

using platform::Bitmap;
using platform::RasterOp;

// Pixels that differ everywhere, from a small generator.
Bitmap Rauschen(int w, int h, std::uint32_t Saat) {
  Bitmap B(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Saat = Saat * 1664525u + 1013904223u;
      B.SetPixel(x, y, Saat >> 8);
    }
  }
  return B;
}

// The masked sprite in one pass gives what the mask by And, then the picture by
// Xor, each stretched from its own size, give: inside, clipped at every edge,
// stretched both ways, far outside, and with a mask of another size.
TEST(MaskiertInEinemGang, GibtWasMaskeUndBildNacheinanderGeben) {
  struct Fall {
    int dx, dy, dw, dh;
    int BildB, BildH, MaskeB, MaskeH;
  };
  const Fall Faelle[] = {
      {10, 12, 17, 9, 17, 9, 17, 9},         // same size, inside
      {-5, 3, 17, 9, 17, 9, 17, 9},          // clipped left
      {3, -4, 17, 9, 17, 9, 17, 9},          // clipped at the top
      {50, 30, 17, 9, 17, 9, 17, 9},         // clipped right and at the bottom
      {-20, -20, 100, 80, 100, 80, 100, 80},  // larger than the target
      {4, 5, 34, 27, 17, 9, 17, 9},          // stretched up
      {-3, 2, 7, 4, 17, 9, 17, 9},           // shrunk, clipped
      {8, 8, 17, 9, 17, 9, 13, 5},           // a mask of another size
      {8, 8, 17, 9, 17, 9, 0, 0},            // no mask
      {8, 8, 0, 9, 17, 9, 17, 9},            // no width
      {8, 8, -4, 9, 17, 9, 17, 9},           // negative width
      {INT_MIN + 5, 8, 17, 9, 17, 9, 17, 9},  // far left
      {INT_MAX - 2, 8, 17, 9, 17, 9, 17, 9},  // far right
      {8, INT_MAX - 2, 30, 9, 17, 9, 17, 9},  // far below, stretched
  };
  for (const Fall& F : Faelle) {
    SCOPED_TRACE(std::to_string(F.dx) + "," + std::to_string(F.dy) + " " +
                 std::to_string(F.dw) + "x" + std::to_string(F.dh));
    const Bitmap Bild = Rauschen(F.BildB, F.BildH, 1);
    const Bitmap Maske = Rauschen(F.MaskeB, F.MaskeH, 2);
    const Bitmap Vorher = Rauschen(60, 40, 3);
    Bitmap Erwartet = Vorher;
    platform::StretchBlit(Erwartet, F.dx, F.dy, F.dw, F.dh, Maske, 0, 0, Maske.Width(),
                          Maske.Height(), RasterOp::And);
    platform::StretchBlit(Erwartet, F.dx, F.dy, F.dw, F.dh, Bild, 0, 0, Bild.Width(),
                          Bild.Height(), RasterOp::Xor);
    Bitmap Ziel = Vorher;
    platform::MaskedStretchBlit(Ziel, F.dx, F.dy, F.dw, F.dh, Bild, Maske);
    EXPECT_TRUE(Ziel == Erwartet);
  }
}

TEST(Rahmenpuffer, EinVerliehenerTeilKommtBeimNaechstenGebrauchZurueck) {
  platform::FrameBuffer Puffer;
  Puffer = Bitmap(8, 6, 0x111111);
  Bitmap Feld(4, 4, 0x222222);
  EXPECT_TRUE(Puffer.Covers(4, 4));
  EXPECT_FALSE(Puffer.Covers(9, 4));

  Puffer.Lend(Feld);
  EXPECT_EQ(Puffer.Pixel(3, 3), 0x222222u);  // the field's frame, read from the buffer
  EXPECT_EQ(Puffer.Pixel(4, 3), 0x111111u);  // beyond the field, what it held
  Feld.Fill(0x333333);                       // the field's next frame, not lent
  EXPECT_EQ(Puffer.Pixel(0, 0), 0x222222u);

  Puffer.Lend(Feld);
  Puffer.Fill(0x444444);  // overwrites the lent part too
  EXPECT_EQ(Puffer.Pixel(0, 0), 0x444444u);

  Puffer.Lend(Feld);
  Puffer = Bitmap(2, 2, 0x555555);  // a new buffer owes nothing
  EXPECT_EQ(Puffer.Pixel(1, 1), 0x555555u);
  EXPECT_EQ(Puffer.Width(), 2);
}

// With a background that covers the play field the tick composes its frame in
// the field itself; Puffer shows the same frame when it is read.
TEST(Rahmenpuffer, NachDemTaktZeigenPufferUndSpielfeldDasselbeBild) {
  TestSpiel Spiel(Level({StartZeile(100, 3000), "7,300,200,100,1,40,1,,false,block,1,"}));
  Spiel.Start();
  Hinstellen(200, 200);
  Spiel.Takt();
  const Bitmap& Feld = Spiel.Form->Image1.picture;
  ASSERT_EQ(Feld.Width(), 500);
  bool Gleich = true;
  for (int y = 0; y < 500; ++y) {
    for (int x = 0; x < 500; ++x) Gleich = Gleich && Puffer.Pixel(x, y) == Feld.Pixel(x, y);
  }
  EXPECT_TRUE(Gleich);
  EXPECT_EQ(Feld.Pixel(355, 305), 0x806040u);  // the block: x 350..449, y 300..339
}

// Counts what is written and keeps nothing.
class Abfluss : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The frame, the raster operations and the trace's text reuse their memory: a
// tick (walking, turning, firing, with the trace written) takes nothing near
// the size of a frame, whichever way the frame is composed.
TEST(Spieltakt, NimmtKeinenSpeicherVonDerGroesseEinesBildes) {
  for (const char* Hintergrund : {"hg", "klein"}) {
    SCOPED_TRACE(Hintergrund);
    TestSpiel Spiel(Level({StartZeile(100, 3000), "7,300,200,100,1,40,1,,false,block,1,",
                           "4,220,200,40,1,20,1,,,,"},
                          Hintergrund));
    Spiel.Ordner.Bild("klein", 400, 300, 0x203040);  // Puffer smaller than the field
    Spiel.Start();
    Hinstellen(200, 200);
    Abfluss Senke;
    std::ostream Strom(&Senke);
    Spur Protokoll(*Spiel.Form, Strom);
    platform::Keyboard& Tasten = Spiel.App->Keys();
    Tasten.Down(platform::Key::Right);
    Spiel.Takt();
    Protokoll.NachSpieltakt();
    Tasten.Down(platform::Key::Ctrl);
    const GrosseZuteilungen Gross(64 * 1024);
    for (int i = 0; i < 60; ++i) {
      if (i == 30) Tasten.Down(platform::Key::Left);  // both held: turns twice every tick
      Spiel.Takt();
      Protokoll.NachSpieltakt();
    }
    EXPECT_EQ(Gross.Anzahl(), 0);
  }
}

// Pictures of every size hold and copy their pixels; the large ones start at a
// large page and are taken through operator new, so that the count above sees
// them as it sees any other memory.
TEST(Pixelspeicher, GrosseBilderBeginnenAnEinerGrossenSeiteUndWerdenGezaehlt) {
  const std::pair<int, int> Groessen[] = {{0, 0}, {10, 3}, {255, 255}, {362, 362}, {1000, 500},
                                          {1024, 1025}};
  for (const auto& [W, H] : Groessen) {
    SCOPED_TRACE(std::to_string(W) + " x " + std::to_string(H));
    const std::size_t Bytes = sizeof(std::uint32_t) * static_cast<std::size_t>(W) * H;
    const GrosseZuteilungen Gross(64 * 1024);
    Bitmap B(W, H, 0x123456);
    EXPECT_EQ(Gross.Anzahl(), Bytes >= 64 * 1024 ? 1 : 0);
    if (Bytes >= 512 * 1024) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(B.Row(0)) % (2u << 20), 0u);
    }
    if (W > 0) {
      B.SetPixel(W - 1, H - 1, 0x654321);
      EXPECT_EQ(B.Pixel(0, 0), 0x123456u);
      EXPECT_EQ(B.Pixel(W - 1, H - 1), 0x654321u);
    }
    Bitmap Kopie = B;
    EXPECT_TRUE(Kopie == B);
    const Bitmap Bewegt = std::move(Kopie);
    EXPECT_TRUE(Bewegt == B);
  }
}

// What the play field shows, in a word.
std::size_t Abdruck(const Bitmap& Bild) {
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(Bild.Row(0)),
                       sizeof(std::uint32_t) * Bild.Width() * Bild.Height()));
}

// The play field after every tick of `Spiele`, which plays with `NachTakt` run
// after each tick. With `Ganz`, another picture is shown after every tick, so
// that the next frame is composed whole (and a row left alone would show it).
std::vector<std::size_t> Bilder(TForm1& Form, bool Ganz,
                                const std::function<void(std::function<void()>)>& Spiele) {
  const Bitmap Fremd(Form.Image1.width, Form.Image1.height, 0xABCDEF);
  std::vector<std::size_t> Abdruecke;
  Spiele([&] {
    Abdruecke.push_back(Abdruck(Form.Image1.picture));
    if (Ganz) Form.Image1.Show(Fremd);
  });
  return Abdruecke;
}

// A game on a shipped level, set up to play its recorded winning run.
struct Gewinnlauf {
  explicit Gewinnlauf(const std::string& Name)
      : Lauf(platform::LoadInputScript(std::filesystem::path(ZWIRK_SOURCE_DIR) / "levels" /
                                       (Name + ".run"))),
        Backend(Lauf.events, 60000),
        App(Backend, platform::GameFolder(ZWIRK_GAME_DIR)) {
    Backend.SetEchoMessages(false);
    App.Rng().SetFixedSeed(Lauf.seed.value_or(1));
    SpielzustandZuruecksetzen();
    MapDatei = Name + ".txt";
    Form = std::make_unique<TForm1>(App);
  }

  // Plays it with `NachTakt` run after every tick; whether it was won.
  bool Spiele(std::function<void()> NachTakt) {
    Form->NachSpieltakt = std::move(NachTakt);
    App.Dispatch([&] { Form->FormCreate(); });
    App.Run();
    const bool Sieg = Gewonnen;
    SpielzustandZuruecksetzen();
    return Sieg;
  }

  platform::InputScript Lauf;
  platform::HeadlessBackend Backend;
  platform::Application App;
  std::unique_ptr<TForm1> Form;
};

// Each shipped level's recorded winning run: the frames composed on the last
// one, rows of one background colour not copied again, are the frames composed
// whole, tick by tick.
TEST(Hintergrundzeilen, GebenAufJedemGewonnenenLaufDieGanzGezeichnetenBilder) {
  for (const char* Name : {"Map101", "Map1", "Map2"}) {
    SCOPED_TRACE(Name);
    std::vector<std::size_t> Folgen[2];
    for (const bool Ganz : {false, true}) {
      Gewinnlauf Spiel(Name);
      Folgen[Ganz] = Bilder(*Spiel.Form, Ganz, [&](std::function<void()> NachTakt) {
        EXPECT_TRUE(Spiel.Spiele(std::move(NachTakt)));
      });
    }
    EXPECT_GT(Folgen[0].size(), 100u);
    EXPECT_TRUE(Folgen[0] == Folgen[1]);
  }
}

// A shipped level's recorded winning run shown in the window `F`, which misses
// a frame now and then and sees another picture shown in between: how many
// ticks it took, and how many of the frames shown differ from those composed.
template <class Fensterart>
std::pair<int, int> ZeigeGewinnlauf(const std::string& Name, Fensterart& F) {
  Gewinnlauf Spiel(Name);
  platform::PictureArea& Feld = Spiel.Form->Image1;
  int Takt = 0, Falsch = 0;
  EXPECT_TRUE(Spiel.Spiele([&] {
    ++Takt;
    if (Takt % 7 == 3) return;  // this frame is not shown
    if (Takt % 50 == 0) Feld.Show(Bitmap(500, 500, 0x445566));
    F.Zeige(Feld);
    Falsch += F.Pixel == Feld.picture ? 0 : 1;
  }));
  return {Takt, Falsch};
}

// A window that keeps what it showed and writes again only the rows that the
// play field says changed since, as the window on the desktop does.
struct Fenster {
  Bitmap Pixel;
  std::optional<std::uint64_t> Gezeigt;
  std::int64_t Zeilen = 0, Geschrieben = 0;

  void Zeige(const platform::PictureArea& Feld) {
    const Bitmap& Bild = Feld.picture;
    const bool Gleich = Gezeigt && Feld.RowsKnown() && Pixel.Width() == Bild.Width() &&
                        Pixel.Height() == Bild.Height();
    if (!Gleich) Pixel = Bitmap(Bild.Width(), Bild.Height());
    for (int y = 0; y < Bild.Height(); ++y) {
      ++Zeilen;
      if (Gleich && Feld.rowVersions[static_cast<std::size_t>(y)] <= *Gezeigt) continue;
      ++Geschrieben;
      platform::Blit(Pixel, 0, y, Bild, 0, y, Bild.Width(), 1, RasterOp::Copy);
    }
    Gezeigt = Feld.version;
  }
};

// Each shipped level's recorded winning run shown in such a window, which
// misses a frame now and then and sees another picture shown in between: it
// shows every frame as composed, and writes fewer rows than there are where
// the background has rows of one colour (Map2's sky has almost none).
TEST(Hintergrundzeilen, NennenDemFensterJedeZeileDieSichGeaendertHat) {
  const std::pair<const char*, int> Laeufe[] = {{"Map101", 80}, {"Map1", 80}, {"Map2", 100}};
  for (const auto& [Name, Hoechstens] : Laeufe) {  // per cent of the rows written at most
    SCOPED_TRACE(Name);
    Fenster F;
    const auto [Takte, Falsch] = ZeigeGewinnlauf(Name, F);
    EXPECT_GT(Takte, 100);
    EXPECT_EQ(Falsch, 0);
    EXPECT_LE(F.Geschrieben * 100, F.Zeilen * Hoechstens);
  }
}

// A level with a block over the background `Bild` (bilder/NAME.bmp), started
// and the figure put at 200, 200.
std::unique_ptr<TestSpiel> SpielUeber(const std::string& Name, const Bitmap& Bild) {
  auto Spiel = std::make_unique<TestSpiel>(
      Level({StartZeile(100, 3000), "7,300,200,100,1,40,1,,false,block,1,"}, Name));
  Bild.Save(Spiel->Ordner.Pfad() / "bilder" / (Name + ".bmp"));
  Spiel->Start();
  Hinstellen(200, 200);
  return Spiel;
}

// Over a background of one-coloured and patterned rows: walking both ways, a
// block passed by, another picture shown in between, and a level with another
// background started in the same field.
TEST(Hintergrundzeilen, GebenNachAnderenBildernUndHintergruendenDieGanzGezeichnetenBilder) {
  std::vector<std::size_t> Folgen[2];
  Bitmap Streifen(1000, 500);
  for (int y = 0; y < 500; ++y) {
    for (int x = 0; x < 1000; ++x) {
      Streifen.SetPixel(x, y, y % 7 == 3 ? (x * 3 + y) & 0xFFFFFF : 0x102030u + y);
    }
  }
  for (const bool Ganz : {false, true}) {
    const auto Spiel = SpielUeber("streifen", Streifen);
    platform::Keyboard& Tasten = Spiel->App->Keys();
    Folgen[Ganz] = Bilder(*Spiel->Form, Ganz, [&](const std::function<void()>& NachTakt) {
      const auto Takte = [&](int n) {
        for (int i = 0; i < n; ++i) {
          Spiel->Takt();
          NachTakt();
        }
      };
      Tasten.Down(platform::Key::Right);
      Takte(30);
      Tasten.Up(platform::Key::Right);
      Takte(3);
      Spiel->Form->Image1.Show(Bitmap(500, 500, 0x445566));  // a tick standing still draws nothing
      Tasten.Down(platform::Key::Left);
      Takte(42);
      Tasten.Up(platform::Key::Left);
      MapDatei = "Anders.txt";
      Spiel->Ordner.Datei(MapDatei, Level({StartZeile(100, 3000)}));
      Spiel->Form->FormCreate();
      Takte(5);
    });
  }
  EXPECT_EQ(Folgen[0].size(), 80u);
  EXPECT_TRUE(Folgen[0] == Folgen[1]);
}

// A window that writes, in a changed row, only the columns the play field says
// changed where it shows the frame just before; otherwise as Fenster does.
struct SpaltenFenster {
  Bitmap Pixel;
  std::optional<std::uint64_t> Gezeigt;
  std::int64_t Alle = 0, Geschrieben = 0;

  void Zeige(const platform::PictureArea& Feld) {
    const Bitmap& Bild = Feld.picture;
    const bool Gleich = Gezeigt && Feld.RowsKnown() && Pixel.Width() == Bild.Width() &&
                        Pixel.Height() == Bild.Height();
    const bool Spalten = Gleich && Feld.ColumnsKnown() && *Gezeigt + 1 == Feld.version;
    if (!Gleich) Pixel = Bitmap(Bild.Width(), Bild.Height());
    const int G = Feld.Groups().Width();
    for (int y = 0; y < Bild.Height(); ++y) {
      Alle += Bild.Width();
      const auto Zeile = static_cast<std::size_t>(y);
      if (Gleich && Feld.rowVersions[Zeile] <= *Gezeigt) continue;
      for (int k = 0; k < 64 && k * G < Bild.Width(); ++k) {
        if (Spalten && (Feld.rowColumns[Zeile] >> k & 1) == 0) continue;
        const int Breite = std::min(G, Bild.Width() - k * G);
        platform::Blit(Pixel, k * G, y, Bild, k * G, y, Breite, 1, RasterOp::Copy);
        Geschrieben += Breite;
      }
    }
    Gezeigt = Feld.version;
  }
};

// Each shipped level's recorded winning run shown in such a window, which
// misses a frame now and then and sees another picture shown in between: it
// shows every frame as composed, and writes a small part of the pixels where
// the view moves over a background with few changes of colour in a row.
TEST(Hintergrundzeilen, NennenDemFensterDieSpaltenDieSichGeaendertHaben) {
  const std::pair<const char*, int> Laeufe[] = {{"Map101", 40}, {"Map1", 45}, {"Map2", 50}};
  for (const auto& [Name, Hoechstens] : Laeufe) {  // per cent of the pixels written at most
    SCOPED_TRACE(Name);
    SpaltenFenster F;
    const auto [Takte, Falsch] = ZeigeGewinnlauf(Name, F);
    EXPECT_GT(Takte, 100);
    EXPECT_EQ(Falsch, 0);
    EXPECT_LE(F.Geschrieben * 100, F.Alle * Hoechstens);
  }
}

// Over a background whose rows change colour in few places, at the seam where
// the picture repeats, in many places, or nowhere: walking both ways, the view
// jumping (by half the picture and more, by exactly its width), a block passed
// by and another picture shown in between. The frames are those composed
// whole, and a window writing only the changed columns shows each of them.
TEST(Hintergrundzeilen, GebenUeberWenigenFarbwechselnDieGanzGezeichnetenBilder) {
  std::vector<std::size_t> Folgen[2];
  Bitmap Balken(1000, 500);
  for (int y = 0; y < 500; ++y) {
    for (int x = 0; x < 1000; ++x) {
      std::uint32_t Farbe = 0x203040u + y;
      switch (y % 5) {
        case 1: Farbe = (x >= 100 && x < 140) || (x >= 700 && x < 705) ? 0xF0E0D0u : Farbe; break;
        case 2: Farbe = x < 500 ? 0x405060u : 0x506070u; break;
        case 3: Farbe = (x / 3 % 2) != 0 ? 0x112233u : 0x332211u; break;
        case 4: Farbe = x == 999 ? 0xFFFFFFu : Farbe; break;
        default: break;
      }
      Balken.SetPixel(x, y, Farbe);
    }
  }
  for (const bool Ganz : {false, true}) {
    const auto Spiel = SpielUeber("balken", Balken);
    platform::Keyboard& Tasten = Spiel->App->Keys();
    SpaltenFenster F;
    int Falsch = 0;
    Folgen[Ganz] = Bilder(*Spiel->Form, Ganz, [&](const std::function<void()>& NachTakt) {
      const auto Takte = [&](int n) {
        for (int i = 0; i < n; ++i) {
          Spiel->Takt();
          if (!Ganz) {
            F.Zeige(Spiel->Form->Image1);
            Falsch += F.Pixel == Spiel->Form->Image1.picture ? 0 : 1;
          }
          NachTakt();
        }
      };
      Tasten.Down(platform::Key::Right);
      Takte(30);
      Tasten.Up(platform::Key::Right);
      for (const int Sprung : {600, 37, 1000, -499, -501, 3}) {
        Hinstellen(Figur->X + 250 + Sprung, 200);
        Takte(2);
      }
      Spiel->Form->Image1.Show(Bitmap(500, 500, 0x445566));
      Tasten.Down(platform::Key::Left);
      Takte(42);
      Tasten.Up(platform::Key::Left);
    });
    EXPECT_EQ(Falsch, 0);
  }
  EXPECT_EQ(Folgen[0].size(), 84u);
  EXPECT_TRUE(Folgen[0] == Folgen[1]);
}

}  // namespace
