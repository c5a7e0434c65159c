/*
 * Composes the repeating background into a frame and copies as few columns as it can. Zeichne
 * reduces the parts to one phase; if the frame before is still in place, it patches each row where
 * the shift moves a colour change past a column and where Bemalt noted drawing, otherwise it
 * copies everything. Bemalt has to follow Zeichne for each thing drawn, since the next Zeichne
 * restores just those spans; NeueSpalten is read once the drawing is done.
 */
#include "world/Hintergrundzeilen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// The frame's columns [first, second) a part reaches once clipped as Blit
// clips it, and the picture's column shown at the first.
struct Geklippt {
  std::int64_t Von, Ende, Quelle;
};
Geklippt Spalten(const Hintergrundzeilen::Streifen& T, int QuellBreite, int ZielBreite) {
  std::int64_t dx = T.ZielX, sx = T.QuelleX, w = T.Breite;
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  w = std::min({w, QuellBreite - sx, ZielBreite - dx});
  if (w <= 0) return {0, 0, 0};
  return {dx, dx + w, sx};
}

void Kopiere(platform::Bitmap& Ziel, const platform::Bitmap& Bild,
             std::span<const Hintergrundzeilen::Streifen> Teile, int ErsteZeile, int Zeilen) {
  for (const auto& T : Teile) {
    platform::Blit(Ziel, T.ZielX, ErsteZeile, Bild, T.QuelleX, ErsteZeile, T.Breite, Zeilen,
                   platform::RasterOp::Copy);
  }
}

// Frame columns [Von, Bis) of one row: picture column (Phase + i) mod B at
// column i, for Phase < B and Bis <= B.
void KopiereReihum(std::uint32_t* Ziel, const std::uint32_t* Bild, int Phase, int B, int Von,
                   int Bis) {
  while (Von < Bis) {
    const int s = Phase + Von < B ? Phase + Von : Phase + Von - B;
    const int n = std::min(Bis - Von, B - s);
    std::copy_n(Bild + s, n, Ziel + Von);
    Von += n;
  }
}

}  // namespace

// With a picture 800 wide and a frame 500 wide, the parts {0, 500, 300} and {300, 0, 200} clip to
// columns 0 to 299 from 500 and 300 to 499 from 0; both give phase 500, since -300 mod 800 is 500.
std::optional<int> Hintergrundzeilen::Phase(std::span<const Streifen> Teile, int QuellBreite,
                                            int ZielBreite) {
  std::optional<std::int64_t> Gemeinsam;
  for (const auto& T : Teile) {
    const Geklippt G = Spalten(T, QuellBreite, ZielBreite);
    if (G.Von >= G.Ende) continue;
    const std::int64_t P = ((G.Quelle - G.Von) % QuellBreite + QuellBreite) % QuellBreite;
    if (Gemeinsam && *Gemeinsam != P) return std::nullopt;
    Gemeinsam = P;
  }
  // Whether the parts together reach every column, without a gap.
  std::int64_t Bis = 0;
  // The parts may come in any order, so passes repeat until the frame is covered or a pass gains
  // nothing.
  for (bool Weiter = true; Weiter && Bis < ZielBreite;) {
    Weiter = false;
    for (const auto& T : Teile) {
      const Geklippt G = Spalten(T, QuellBreite, ZielBreite);
      if (G.Von <= Bis && G.Ende > Bis) {
        Bis = G.Ende;
        Weiter = true;
      }
    }
  }
  if (!Gemeinsam || Bis < ZielBreite) return std::nullopt;
  return static_cast<int>(*Gemeinsam);
}

void Hintergrundzeilen::Untersuche(const platform::Picture& Bild) {
  Bild_ = Bild;
  const int H = Bild.Height();
  const int W = Bild.Width();
  Grenzen_.clear();
  Anfang_.assign(static_cast<std::size_t>(H) + 1, 0);
  for (int y = 0; y < H; ++y) {
    Anfang_[static_cast<std::size_t>(y)] = Grenzen_.size();
    const std::uint32_t* Zeile = Bild.Row(y);
    for (int x = 0; x < W; ++x) {
      // Column 0 is compared with the last one because the copies stand side by side: a row a a b
      // b yields 0 and 2, a row in one colour nothing.
      if (Zeile[x] != Zeile[x > 0 ? x - 1 : W - 1]) Grenzen_.push_back(x);
    }
  }
  Anfang_[static_cast<std::size_t>(H)] = Grenzen_.size();
}

void Hintergrundzeilen::Zeichne(platform::Bitmap& Ziel, const platform::Picture& Bild,
                                std::span<const Streifen> Teile, int Hoehe) {
  const bool Gleich = Gueltig_ && Bild.SharedWith(Bild_) && Daten_ == Ziel.Row(0) &&
                      Breite_ == Ziel.Width() && Hoehe_ == Ziel.Height();
  // Cleared before the early return below, so that a frame without a phase is not taken as the
  // base for a patch by the next call.
  Gueltig_ = false;
  AlleNeu_ = true;
  ZielBreite_ = Ziel.Width();
  ZielHoehe_ = Ziel.Height();
  // Only where every row and column shows the picture repeated side by side
  // do the columns that may differ follow from the places colours change.
  const int B = Bild.Width();
  const int W = Ziel.Width();
  const int H = Ziel.Height();
  const auto Neu = Ziel.Empty() || Hoehe < H || Bild.Height() < H || W > B
                       ? std::nullopt
                       : Phase(Teile, B, W);
  if (!Neu || !Gleich) {
    Kopiere(Ziel, Bild, Teile, 0, Hoehe);
    if (!Neu) return;
    if (!Bild.SharedWith(Bild_)) Untersuche(Bild);
    Links_.assign(static_cast<std::size_t>(H), 0);
    Rechts_.assign(static_cast<std::size_t>(H), 0);
  } else {
    AlleNeu_ = false;
    Gruppen_ = platform::ColumnGroups(W);
    Spalten_.assign(static_cast<std::size_t>(H), 0);
    // How far the picture moved in the view, the shorter way round.
    int Schritt = ((*Neu - Phase_) % B + B) % B;
    if (Schritt > B / 2) Schritt -= B;
    const int Weite = std::abs(Schritt);
    for (int y = 0; y < H; ++y) {
      std::uint32_t* Zeile = Ziel.Row(y);
      const std::uint32_t* Quelle = Bild.Row(y);
      const auto Setze = [&](int Von, int Bis) {
        KopiereReihum(Zeile, Quelle, *Neu, B, Von, Bis);
        Markiere(y, Von, Bis);
      };
      const std::size_t Erste = Anfang_[static_cast<std::size_t>(y)];
      const std::size_t Letzte = Anfang_[static_cast<std::size_t>(y) + 1];
      // With 40 changes, a step of 15 and a frame 500 wide, the patches could add up to 600
      // columns, so the row is copied whole.
      if (Weite > 0 && static_cast<std::int64_t>(Letzte - Erste) * Weite >= W) {
        Setze(0, W);
      } else {
        const std::size_t r = static_cast<std::size_t>(y);
        Setze(Links_[r], Rechts_[r]);
        // Column i changes where a change of colour lies between the
        // picture's columns shown there before and now.
        const int Vor = std::max(Schritt, 0);
        for (std::size_t g = Erste; Weite > 0 && g < Letzte; ++g) {
          // A step of +15 from phase 500 with a change at 600 gives s = 85: columns 85 to 99
          // showed 585 to 599 and now show 600 to 614. A step back starts at the change itself,
          // hence Vor = 0.
          int s = Grenzen_[g] - Phase_ - Vor;  // above -2B
          if (s < 0) s += B;
          if (s < 0) s += B;
          Setze(std::min(s, W), std::min(s + Weite, W));
          // The run wraps past the picture's width: in the same example with B = 800, a change at
          // 510 gives s = 795, so columns 0 to 9 change.
          if (s + Weite > B) Setze(0, std::min(s + Weite - B, W));
        }
      }
    }
    std::fill(Links_.begin(), Links_.end(), 0);
    std::fill(Rechts_.begin(), Rechts_.end(), 0);
  }
  Gueltig_ = true;
  Daten_ = Ziel.Row(0);
  Breite_ = W;
  Hoehe_ = H;
  Phase_ = *Neu;
}

void Hintergrundzeilen::Bemalt(int x, int y, int w, int h) {
  if (!Gueltig_ || w <= 0 || h <= 0) return;
  const int x0 = static_cast<int>(std::max<std::int64_t>(x, 0));
  const int x1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + w, Breite_));
  const int y0 = static_cast<int>(std::max<std::int64_t>(y, 0));
  const int y1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{y} + h, Hoehe_));
  if (x0 >= x1) return;
  for (int r = y0; r < y1; ++r) {
    // Spalten_ is sized only when a frame is patched; a frame copied whole reports its full rows
    // anyway.
    if (!AlleNeu_) Markiere(r, x0, x1);
    // One span per row holds all drawing, gaps included: 10 to 20 and 50 to 60 become 10 to 60. An
    // empty span is replaced, as its zeros would pull the left end to 0.
    if (Links_[r] < Rechts_[r]) {
      Links_[r] = std::min(Links_[r], x0);
      Rechts_[r] = std::max(Rechts_[r], x1);
    } else {
      Links_[r] = x0;
      Rechts_[r] = x1;
    }
  }
}
