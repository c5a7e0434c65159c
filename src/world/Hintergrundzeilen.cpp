#include "world/Hintergrundzeilen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

// The frame's columns [first, second) a part reaches once clipped as Blit clips it.
std::pair<std::int64_t, std::int64_t> Spalten(const Hintergrundzeilen::Streifen& T,
                                              int QuellBreite, int ZielBreite) {
  std::int64_t dx = T.ZielX, sx = T.QuelleX, w = T.Breite;
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  w = std::min({w, QuellBreite - sx, ZielBreite - dx});
  if (w <= 0) return {0, 0};
  return {dx, dx + w};
}

void Kopiere(platform::Bitmap& Ziel, const platform::Bitmap& Bild,
             std::span<const Hintergrundzeilen::Streifen> Teile, int ErsteZeile, int Zeilen) {
  for (const auto& T : Teile) {
    platform::Blit(Ziel, T.ZielX, ErsteZeile, Bild, T.QuelleX, ErsteZeile, T.Breite, Zeilen,
                   platform::RasterOp::Copy);
  }
}

}  // namespace

bool Hintergrundzeilen::Deckt(std::span<const Streifen> Teile, int QuellBreite,
                              int ZielBreite) {
  // Whether the parts together reach every column, without a gap.
  std::int64_t Bis = 0;
  bool Weiter = true;
  while (Weiter && Bis < ZielBreite) {
    Weiter = false;
    for (const auto& T : Teile) {
      const auto [Von, Ende] = Spalten(T, QuellBreite, ZielBreite);
      if (Von <= Bis && Ende > Bis) {
        Bis = Ende;
        Weiter = true;
      }
    }
  }
  return Bis >= ZielBreite;
}

void Hintergrundzeilen::Untersuche(const platform::Picture& Bild) {
  Bild_ = Bild;
  const int H = Bild.Height();
  const int W = Bild.Width();
  Einfarbig_.assign(static_cast<std::size_t>(H), 0);
  Farbe_.assign(static_cast<std::size_t>(H), 0);
  for (int y = 0; y < H && W > 0; ++y) {
    const std::uint32_t* Zeile = Bild.Row(y);
    Farbe_[y] = Zeile[0];
    Einfarbig_[y] = std::all_of(Zeile, Zeile + W, [&](std::uint32_t p) { return p == Zeile[0]; });
  }
}

void Hintergrundzeilen::Zeichne(platform::Bitmap& Ziel, const platform::Picture& Bild,
                                std::span<const Streifen> Teile, int Hoehe) {
  const bool Gleich = Gueltig_ && Bild.SharedWith(Bild_) && Daten_ == Ziel.Row(0) &&
                      Breite_ == Ziel.Width() && Hoehe_ == Ziel.Height();
  Gueltig_ = false;
  AlleNeu_ = true;
  ZielHoehe_ = Ziel.Height();
  // Only where every row and column is copied does a row of one colour show
  // that colour whole.
  if (Ziel.Empty() || Hoehe < Ziel.Height() || Bild.Height() < Ziel.Height() ||
      !Deckt(Teile, Bild.Width(), Ziel.Width())) {
    Kopiere(Ziel, Bild, Teile, 0, Hoehe);
    return;
  }
  if (!Bild.SharedWith(Bild_)) Untersuche(Bild);
  const int H = Ziel.Height();
  if (!Gleich) {
    Kopiere(Ziel, Bild, Teile, 0, Hoehe);
    Links_.assign(static_cast<std::size_t>(H), 0);
    Rechts_.assign(static_cast<std::size_t>(H), 0);
  } else {
    // Rows of one colour get it back where things were drawn; runs of other
    // rows are copied. Both may change; the rest stays as it was.
    AlleNeu_ = false;
    Neu_.assign(static_cast<std::size_t>(H), 1);
    int Lauf = 0;  // the first row of the run not yet copied
    for (int y = 0; y < H; ++y) {
      if (!Einfarbig_[y]) continue;
      if (Lauf < y) Kopiere(Ziel, Bild, Teile, Lauf, y - Lauf);
      Lauf = y + 1;
      Neu_[y] = Links_[y] < Rechts_[y];
      if (Links_[y] < Rechts_[y]) {
        std::fill(Ziel.Row(y) + Links_[y], Ziel.Row(y) + Rechts_[y], Farbe_[y]);
        Links_[y] = Rechts_[y] = 0;
      }
    }
    if (Lauf < H) Kopiere(Ziel, Bild, Teile, Lauf, H - Lauf);
    std::fill(Links_.begin(), Links_.end(), 0);
    std::fill(Rechts_.begin(), Rechts_.end(), 0);
  }
  Gueltig_ = true;
  Daten_ = Ziel.Row(0);
  Breite_ = Ziel.Width();
  Hoehe_ = H;
}

void Hintergrundzeilen::Bemalt(int x, int y, int w, int h) {
  if (!Gueltig_ || w <= 0 || h <= 0) return;
  const int x0 = static_cast<int>(std::max<std::int64_t>(x, 0));
  const int x1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + w, Breite_));
  const int y0 = static_cast<int>(std::max<std::int64_t>(y, 0));
  const int y1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{y} + h, Hoehe_));
  if (x0 >= x1) return;
  if (!AlleNeu_ && y0 < y1) std::fill(Neu_.begin() + y0, Neu_.begin() + y1, 1);
  for (int r = y0; r < y1; ++r) {
    if (Links_[r] < Rechts_[r]) {
      Links_[r] = std::min(Links_[r], x0);
      Rechts_[r] = std::max(Rechts_[r], x1);
    } else {
      Links_[r] = x0;
      Rechts_[r] = x1;
    }
  }
}
