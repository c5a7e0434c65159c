// The two frames, composed in Puffer and shown in the play field in one copy:
// the game frame every tick, the menu frame every menu tick. A world point
// (x, y) is drawn at (x - Figur.X, 500 - y). Where Puffer covers the play
// field, the game frame is composed straight in the field's picture, and Puffer
// takes it over when it is next used (see platform::FrameBuffer).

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

// Everything a menu frame shows; equal keys give equal pictures.
std::string Menueschluessel(const Spielstand& Stand, bool Szene) {
  std::string Schluessel;
  const auto Zahl = [&](std::int64_t Wert) {
    Schluessel.append(reinterpret_cast<const char*>(&Wert), sizeof Wert);
  };
  const auto Text = [&](const std::string& Wert) {
    Zahl(static_cast<std::int64_t>(Wert.size()));
    Schluessel += Wert;
  };
  const auto Zeiger = [&](const void* Wert) { Zahl(reinterpret_cast<std::intptr_t>(Wert)); };
  Zeiger(InfoAktuell);
  Zeiger(ExitAktuell);
  Zeiger(MapAktuell);
  Zahl(Szene);
  if (!Szene) return Schluessel;
  Zeiger(Stand.Map.get());
  for (const TMap* Ding : {static_cast<const TMap*>(Stand.Figur.get())}) {
    Zahl(Ding->X);
    Zahl(Ding->Y);
    Zahl(Ding->Breite);
    Zahl(Ding->Hoehe);
    Text(Ding->BildAktuell);
  }
  if (const TWaffe* Waffe = Stand.Figur->AktuelleWaffe) {
    Zeiger(Waffe);
    Zahl(Waffe->Breite);
    Zahl(Waffe->Hoehe);
    Text(Waffe->BildAktuell);
  }
  Zahl(Stand.Figur->AnzLeben < 1);
  Zahl(Stand.Gewonnen);
  Zahl(static_cast<std::int64_t>(Stand.Objekte.size()));
  for (const auto& Objekt : Stand.Objekte) {
    Zeiger(Objekt.get());
    Zahl(Objekt->X);
    Zahl(Objekt->Y);
    Zahl(Objekt->Breite);
    Zahl(Objekt->Hoehe);
    Text(Objekt->BildAktuell);
  }
  return Schluessel;
}

// The part of the world a picture shows: its top-left world point, its size.
struct Sichtfeld {
  std::int64_t LinksX, ObenY;
  int Breite, Hoehe;
};

// The play field: the view's left edge is the figure's x.
Sichtfeld Spielfeld(const Spielstand& Stand) { return {Stand.Figur->X, kSicht, kSicht, kSicht}; }

bool Sichtbar(const TMap& Ding, const Sichtfeld& S) {
  return S.LinksX < Ding.X + Ding.Breite && Ding.X < S.LinksX + S.Breite &&
         Ding.Y > S.ObenY - S.Hoehe && Ding.Y - Ding.Hoehe < S.ObenY;
}

// Draws the things of the list (objects or enemies) whose boxes meet the part
// of the world that `Ziel` shows, in list order, and tells `Zeilen` where.
template <class Liste>
void ZeichneDinge(platform::Bitmap& Ziel, const Liste& Dinge, const Sichtfeld& S,
                  Hintergrundzeilen* Zeilen = nullptr) {
  for (std::size_t i = 0; i < Dinge.size(); ++i) {
    const TMap& Ding = *Dinge[i];
    if (!Sichtbar(Ding, S)) continue;
    const int x = Begrenzt(Ding.X - S.LinksX);
    const int y = Begrenzt(S.ObenY - Ding.Y);
    platform::MaskedStretchBlit(Ziel, x, y, Ding.Breite, Ding.Hoehe, Ding.Bild, Ding.Maske);
    if (Zeilen) Zeilen->Bemalt(x, y, Ding.Breite, Ding.Hoehe);
  }
}

}  // namespace

void TForm1::ZeichneMaskiert(const platform::Bitmap& Bild, const platform::Bitmap& Maske, int x,
                             int y, int w, int h) {
  platform::MaskedStretchBlit(Puffer.Pixels(), x, y, w, h, Bild, Maske);
}

void TForm1::ZeichneUngestreckt(const platform::Bitmap& Bild, const platform::Bitmap& Maske, int x,
                                int y) {
  // Both steps take the picture's size; the mask is read over that size.
  platform::Blit(Puffer.Pixels(), x, y, Maske, 0, 0, Bild.Width(), Bild.Height(), RasterOp::And);
  platform::Blit(Puffer.Pixels(), x, y, Bild, 0, 0, Bild.Width(), Bild.Height(), RasterOp::Xor);
}

void TForm1::ZeichneHintergrund(platform::Bitmap& Ziel, std::int64_t SichtX,
                                Hintergrundzeilen* Zeilen) {
  const std::int64_t B = Stand.Map->Breite;
  // Where neither copy of the background reaches, the view shows plain black.
  if (B < kSicht || Stand.Map->Hoehe < kSicht || SichtX < -B) {
    Ziel.Fill(0);
    if (Zeilen) Zeilen->Vergiss();
  }
  // k: the background copy in which the view's right edge lies. The first copy
  // fills the view up to the seam, the second from the seam on; only the view is
  // ever shown, so neither is copied beyond it.
  const std::int64_t k = (SichtX + kSicht) / B;
  const std::int64_t Naht = k * B - SichtX;
  const int Hoehe = std::min(Stand.Map->Hoehe, kSicht);
  const Hintergrundzeilen::Streifen Teile[] = {
      {0, Begrenzt(SichtX - (k - 1) * B),
       Begrenzt(std::clamp<std::int64_t>(Naht, 0, std::min<std::int64_t>(B, kSicht)))},
      {Begrenzt(Naht), 0, Begrenzt(std::clamp<std::int64_t>(kSicht - Naht, 0, B))}};
  if (Zeilen) {
    Zeilen->Zeichne(Ziel, Stand.Map->Bild, Teile, Hoehe);
    return;
  }
  for (const auto& T : Teile) {
    platform::Blit(Ziel, T.ZielX, 0, Stand.Map->Bild, T.QuelleX, 0, T.Breite, Hoehe,
                   RasterOp::Copy);
  }
}

void TForm1::ZeichneObjekte(platform::Bitmap& Ziel, Hintergrundzeilen* Zeilen) {
  ZeichneDinge(Ziel, Stand.Objekte, Spielfeld(Stand), Zeilen);
}

void TForm1::ZeichneLevel(platform::Bitmap& Ziel, int LinksX, int ObenY) {
  // The background as the view shows it wherever it stands: views side by side,
  // with the play field's rows from y 500 down to 0.
  platform::Bitmap Sicht(kSicht, kSicht);
  for (std::int64_t X = LinksX; X < std::int64_t{LinksX} + Ziel.Width(); X += kSicht) {
    ZeichneHintergrund(Sicht, X);
    platform::Blit(Ziel, Begrenzt(X - LinksX), Begrenzt(std::int64_t{ObenY} - kSicht), Sicht, 0, 0,
                   kSicht, kSicht, RasterOp::Copy);
  }
  const Sichtfeld Ganz{LinksX, ObenY, Ziel.Width(), Ziel.Height()};
  ZeichneDinge(Ziel, Stand.Objekte, Ganz);
  ZeichneDinge(Ziel, Stand.GegnerListe, Ganz);
}

void TForm1::ZeichneFigur(platform::Bitmap& Ziel, int WaffeX, Hintergrundzeilen* Zeilen) {
  platform::MaskedStretchBlit(Ziel, 250, kSicht - Stand.Figur->Y, Stand.Figur->Breite,
                              Stand.Figur->Hoehe, Stand.Figur->Bild, Stand.Figur->Maske);
  if (Zeilen) Zeilen->Bemalt(250, kSicht - Stand.Figur->Y, Stand.Figur->Breite, Stand.Figur->Hoehe);
  if (const TWaffe* Waffe = Stand.Figur->AktuelleWaffe) {
    platform::MaskedStretchBlit(Ziel, WaffeX, kSicht - Stand.Figur->Y + 30, Waffe->Breite,
                                Waffe->Hoehe, Waffe->Bild, Waffe->Maske);
    if (Zeilen) Zeilen->Bemalt(WaffeX, kSicht - Stand.Figur->Y + 30, Waffe->Breite, Waffe->Hoehe);
  }
}

void TForm1::Darstellen() { Image1.Show(Puffer.Pixels()); }

void TForm1::ZeichneSzene(platform::Bitmap& Ziel, Hintergrundzeilen* Zeilen) {
  ZeichneHintergrund(Ziel, Stand.Figur->X, Zeilen);
  ZeichneObjekte(Ziel, Zeilen);
  ZeichneDinge(Ziel, Stand.GegnerListe, Spielfeld(Stand), Zeilen);
  // Facing left, or never turned, the weapon is held on the left.
  ZeichneFigur(Ziel, Stand.Figur->Richtung == 2 ? 255 : 205, Zeilen);
}

void TForm1::ZeichneSpiel() {
  if (!Puffer.Covers(Image1.width, Image1.height)) {
    ZeichneSzene(Puffer.Pixels());
    Darstellen();
    return;
  }
  // The field's picture still holds the last game frame unless another picture
  // was shown since.
  if (Image1.version != SpielVersion_) Hintergrund_.Vergiss();
  ZeichneSzene(Image1.RedrawRows(), &Hintergrund_);
  Hintergrund_.NeueSpalten(
      [&](int Zeile, int Erste, int Anzahl) { Image1.ChangedColumns(Zeile, Erste, Anzahl); });
  SpielVersion_ = Image1.version;
  Puffer.Lend(Image1.picture);
}

void TForm1::ZeichneMenue() {
  // After a failed level start there is no scene to freeze, only the buttons.
  const bool Szene = Stand.Map != nullptr && Stand.Figur != nullptr;
  // In the menu nothing moves: a frame equal to the one on show is not composed
  // again, while its pauses and side effects still happen every tick.
  std::string Schluessel = Menueschluessel(Stand, Szene);
  const bool Neu = Schluessel != MenueSchluessel_ || Image1.version != MenueVersion_;
  if (Neu) {
    if (Szene) {
      // In Puffer, shown at the end: the pause after a win shows the frame before.
      platform::Bitmap& Ziel = Puffer.Pixels();
      ZeichneHintergrund(Ziel, Stand.Figur->X);
      ZeichneObjekte(Ziel);
      ZeichneFigur(Ziel, 255);  // no enemies in the menu; the weapon always on the right
    } else {
      Puffer.Fill(0);
    }
    ZeichneUngestreckt(*InfoAktuell, InfoMaske, 150, 150);
    ZeichneUngestreckt(*ExitAktuell, ExitMaske, 150, 250);
    ZeichneUngestreckt(*MapAktuell, MapMaske, 150, 200);
  }
  if (Szene && Stand.Figur->AnzLeben < 1) {
    if (Neu) ZeichneUngestreckt(GameOverBild, GameOverMaske, 150, 10);
    Stand.Objekte.clear();
    Stand.GegnerListe.clear();
    Stand.NeuLaden = true;
  }
  if (Szene && Stand.Gewonnen) {
    App.Sleep(300);
    if (Neu) ZeichneUngestreckt(WinBild, WinMaske, 150, 10);
    Stand.Objekte.clear();
    Stand.GegnerListe.clear();
    Stand.NeuLaden = true;
  }
  if (!Neu) return;
  Darstellen();
  MenueSchluessel_ = std::move(Schluessel);
  MenueVersion_ = Image1.version;
}
