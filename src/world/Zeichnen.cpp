// The two frames, composed in Puffer and shown in the play field in one copy:
// the game frame every tick, the menu frame every menu tick. A world point
// (x, y) is drawn at (x - Figur.X, 500 - y).

#include <algorithm>
#include <cstdint>
#include <limits>

#include "shell/uMain.h"

using platform::RasterOp;

namespace {

constexpr int kSicht = 500;  // the play field's width and height

int Begrenzt(std::int64_t Wert) {
  return static_cast<int>(std::clamp<std::int64_t>(Wert, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
}

bool Sichtbar(const TMap& Ding) {
  return Figur->X < Ding.X + Ding.Breite && Ding.X < Figur->X + kSicht && Ding.Y > 0 &&
         Ding.Y - Ding.Hoehe < kSicht;
}

}  // namespace

void TForm1::ZeichneMaskiert(const platform::Bitmap& Bild, const platform::Bitmap& Maske, int x,
                             int y, int w, int h) {
  platform::StretchBlit(Puffer, x, y, w, h, Maske, 0, 0, Maske.Width(), Maske.Height(),
                        RasterOp::And);
  platform::StretchBlit(Puffer, x, y, w, h, Bild, 0, 0, Bild.Width(), Bild.Height(),
                        RasterOp::Xor);
}

void TForm1::ZeichneUngestreckt(const platform::Bitmap& Bild, const platform::Bitmap& Maske,
                                int x, int y) {
  // Both steps take the picture's size; the mask is read over that size.
  platform::Blit(Puffer, x, y, Maske, 0, 0, Bild.Width(), Bild.Height(), RasterOp::And);
  platform::Blit(Puffer, x, y, Bild, 0, 0, Bild.Width(), Bild.Height(), RasterOp::Xor);
}

void TForm1::ZeichneHintergrund() {
  const std::int64_t B = Map->Breite;
  const std::int64_t SichtX = Figur->X;
  // Where neither copy of the background reaches, the view shows plain black.
  if (B < kSicht || Map->Hoehe < kSicht || SichtX < -B) Puffer.Fill(0);
  // k: the background copy in which the view's right edge lies.
  const std::int64_t k = (SichtX + kSicht) / B;
  platform::Blit(Puffer, 0, 0, Map->Bild, Begrenzt(SichtX - (k - 1) * B), 0, Map->Breite,
                 Map->Hoehe, RasterOp::Copy);
  platform::Blit(Puffer, Begrenzt(k * B - SichtX), 0, Map->Bild, 0, 0, Map->Breite, Map->Hoehe,
                 RasterOp::Copy);
}

void TForm1::ZeichneObjekte() {
  for (std::size_t i = 0; i < Objekte.size(); ++i) {
    const TNichtLebende& Objekt = *Objekte[i];
    if (!Sichtbar(Objekt)) continue;
    ZeichneMaskiert(Objekt.Bild, Objekt.Maske, Objekt.X - Figur->X, kSicht - Objekt.Y,
                    Objekt.Breite, Objekt.Hoehe);
  }
}

void TForm1::ZeichneFigur(int WaffeX) {
  ZeichneMaskiert(Figur->Bild, Figur->Maske, 250, kSicht - Figur->Y, Figur->Breite,
                  Figur->Hoehe);
  if (const TWaffe* Waffe = Figur->AktuelleWaffe) {
    ZeichneMaskiert(Waffe->Bild, Waffe->Maske, WaffeX, kSicht - Figur->Y + 30, Waffe->Breite,
                    Waffe->Hoehe);
  }
}

void TForm1::Darstellen() { Image1.Show(Puffer); }

void TForm1::ZeichneSpiel() {
  ZeichneHintergrund();
  ZeichneObjekte();
  for (std::size_t i = 0; i < GegnerListe.size(); ++i) {
    const TGegner& Gegner = *GegnerListe[i];
    if (!Sichtbar(Gegner)) continue;
    ZeichneMaskiert(Gegner.Bild, Gegner.Maske, Gegner.X - Figur->X, kSicht - Gegner.Y,
                    Gegner.Breite, Gegner.Hoehe);
  }
  // Facing left, or never turned, the weapon is held on the left.
  ZeichneFigur(Figur->Richtung == 2 ? 255 : 205);
  Darstellen();
}

void TForm1::ZeichneMenue() {
  // After a failed level start there is no scene to freeze, only the buttons.
  const bool Szene = Map != nullptr && Figur != nullptr;
  if (Szene) {
    ZeichneHintergrund();
    ZeichneObjekte();
    ZeichneFigur(255);  // no enemies in the menu; the weapon always on the right
  } else {
    Puffer.Fill(0);
  }
  ZeichneUngestreckt(*InfoAktuell, InfoMaske, 150, 150);
  ZeichneUngestreckt(*ExitAktuell, ExitMaske, 150, 250);
  ZeichneUngestreckt(*MapAktuell, MapMaske, 150, 200);
  if (Szene && Figur->AnzLeben < 1) {
    ZeichneUngestreckt(GameOverBild, GameOverMaske, 150, 10);
    Objekte.clear();
    GegnerListe.clear();
    NeuLaden = true;
  }
  if (Szene && Gewonnen) {
    App.Sleep(300);
    ZeichneUngestreckt(WinBild, WinMaske, 150, 10);
    Objekte.clear();
    GegnerListe.clear();
    NeuLaden = true;
  }
  Darstellen();
}
