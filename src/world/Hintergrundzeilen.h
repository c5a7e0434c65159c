#pragma once
// The rows of the play field that show nothing but one colour of the
// background. A row of the background picture in one colour looks the same
// wherever the view stands, so when a frame is composed in the very picture
// that holds the frame before it, such a row needs no copy, only its colour
// again where things were drawn over it. Every other row is copied as always.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/Bitmap.h"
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
  // Ziel still holds the frame composed here last, rows known to hold their
  // colour are left alone but for what was drawn over them.
  void Zeichne(platform::Bitmap& Ziel, const platform::Picture& Bild,
               std::span<const Streifen> Teile, int Hoehe);
  // Something was drawn over the frame inside this rectangle (clipped to it).
  void Bemalt(int x, int y, int w, int h);
  // The frame may have been written to from elsewhere: the next one is copied whole.
  void Vergiss() {
    Gueltig_ = false;
    AlleNeu_ = true;
  }
  // The rows in which the frame composed last may differ from the one before
  // it, as runs: Melde(first row, count). Every row of Ziel unless that frame
  // was composed over the one before.
  template <class Melde>
  void NeueZeilen(Melde melde) const {
    if (AlleNeu_) {
      if (ZielHoehe_ > 0) melde(0, ZielHoehe_);
      return;
    }
    for (int y = 0; y < ZielHoehe_;) {
      if (!Neu_[static_cast<std::size_t>(y)]) {
        ++y;
        continue;
      }
      int Ende = y + 1;
      while (Ende < ZielHoehe_ && Neu_[static_cast<std::size_t>(Ende)]) ++Ende;
      melde(y, Ende - y);
      y = Ende;
    }
  }

 private:
  void Untersuche(const platform::Picture& Bild);
  static bool Deckt(std::span<const Streifen> Teile, int QuellBreite, int ZielBreite);

  // The background picture examined, and for each of its rows whether it is of one colour, which.
  platform::Picture Bild_;
  std::vector<std::uint8_t> Einfarbig_;
  std::vector<std::uint32_t> Farbe_;
  // The frame last composed: where its pixels live, its size, and for each row
  // the columns drawn over (none when Links_ >= Rechts_).
  bool Gueltig_ = false;
  const std::uint32_t* Daten_ = nullptr;
  int Breite_ = 0;
  int Hoehe_ = 0;
  std::vector<int> Links_, Rechts_;
  // The frame composed last: its height, and whether each row may have changed.
  int ZielHoehe_ = 0;
  bool AlleNeu_ = true;
  std::vector<std::uint8_t> Neu_;
};
