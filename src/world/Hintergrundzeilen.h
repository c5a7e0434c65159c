#pragma once
// What of the background has to be copied into the frame again. The view
// shows the background picture repeated side by side, so a frame composed in
// the very picture that holds the frame before it differs from that one only
// near the places where a row of the background changes colour (by as many
// columns as the view moved) and where things were drawn over it. A row in one
// colour needs nothing but its colour again where things were drawn; a row
// with few changes of colour only those columns. The rest stays as it was.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/ColumnGroups.h"
#include "platform/Picture.h"

class Hintergrundzeilen {
 public:
  // One part of the background's copy into the frame: the picture's columns
  // from QuelleX on, Breite wide, to the frame's columns from ZielX on, rows
  // 0 to Hoehe - 1 of both (clipped as platform::Blit clips).
  struct Streifen {
    int ZielX, QuelleX, Breite;
  };

  // Copies the parts of Bild into Ziel, as one Blit for each part would. Where
  // Ziel still holds the frame composed here last, only the columns that may
  // differ from it are copied.
  void Zeichne(platform::Bitmap& Ziel, const platform::Picture& Bild,
               std::span<const Streifen> Teile, int Hoehe);
  // Something was drawn over the frame inside this rectangle (clipped to it).
  void Bemalt(int x, int y, int w, int h);
  // The frame may have been written to from elsewhere: the next one is copied whole.
  void Vergiss() {
    Gueltig_ = false;
    AlleNeu_ = true;
  }
  // The columns in which the frame composed last may differ from the one
  // before it, as runs in rows: Melde(row, first column, count). Every row
  // whole unless that frame was composed over the one before.
  template <class Melde>
  void NeueSpalten(Melde melde) const {
    for (int y = 0; y < ZielHoehe_; ++y) {
      if (AlleNeu_) {
        if (ZielBreite_ > 0) melde(y, 0, ZielBreite_);
        continue;
      }
      Gruppen_.Runs(Spalten_[static_cast<std::size_t>(y)], [&](int Von, int Bis) {
        melde(y, Von, std::min(Bis, ZielBreite_) - Von);
      });
    }
  }

 private:
  void Untersuche(const platform::Picture& Bild);
  // Where frame column i shows picture column (Phase + i) mod the picture's
  // width for every column the parts reach, and they reach every column: that Phase.
  static std::optional<int> Phase(std::span<const Streifen> Teile, int QuellBreite,
                                  int ZielBreite);
  void Markiere(int y, int x0, int x1) {
    Spalten_[static_cast<std::size_t>(y)] |= Gruppen_.Mask(x0, x1);
  }

  // The background picture examined, and for each of its rows the columns at
  // which its colour changes (from the column before, the first column from
  // the last): those of row y at Grenzen_[Anfang_[y]] up to Grenzen_[Anfang_[y + 1]].
  platform::Picture Bild_;
  std::vector<int> Grenzen_;
  std::vector<std::size_t> Anfang_;
  // The frame last composed: where its pixels live, its size, the phase of
  // the background in it, and for each row the columns drawn over (none when
  // Links_ >= Rechts_).
  bool Gueltig_ = false;
  const std::uint32_t* Daten_ = nullptr;
  int Breite_ = 0;
  int Hoehe_ = 0;
  int Phase_ = 0;
  std::vector<int> Links_, Rechts_;
  // The frame composed last: its size, and for each row which of its column
  // groups may have changed.
  int ZielBreite_ = 0;
  int ZielHoehe_ = 0;
  platform::ColumnGroups Gruppen_{0};
  bool AlleNeu_ = true;
  std::vector<std::uint64_t> Spalten_;
};
