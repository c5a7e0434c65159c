#pragma once
// The buffer the frames are composed in, of which the play field shows the
// top-left part. A frame may instead be composed straight in the field's
// picture, when the buffer covers the field: every drawing is clipped to its
// target, so the picture gets the very pixels that composing here and copying
// would give it. The buffer's part then lives in the picture ("lent"), and is
// copied back only when the buffer is next read or drawn in; the game does
// neither between its ticks, so a tick's frame is written once, not twice.
// Outside that part the buffer keeps what it held (nothing shows it).

#include <cstdint>

#include "platform/Bitmap.h"

namespace platform {

class FrameBuffer {
 public:
  FrameBuffer() = default;
  FrameBuffer& operator=(Bitmap bitmap) {
    bitmap_ = std::move(bitmap);
    lentTo_ = nullptr;
    return *this;
  }

  int Width() const { return bitmap_.Width(); }
  int Height() const { return bitmap_.Height(); }
  std::uint32_t Pixel(int x, int y) const { return Pixels().Pixel(x, y); }
  void Fill(std::uint32_t rgb) {
    lentTo_ = nullptr;  // overwritten anyway
    bitmap_.Fill(rgb);
  }

  // The whole buffer, its lent part back in place.
  Bitmap& Pixels();
  const Bitmap& Pixels() const;

  // Whether it covers a picture of that size, so that a frame may be composed there.
  bool Covers(int width, int height) const { return Width() >= width && Height() >= height; }
  // A frame has been composed in `picture` (which it covers) instead of here.
  // `picture` must hold it, unchanged but by further frames lent the same way,
  // until the buffer is used or assigned again or Return is called.
  void Lend(const Bitmap& picture) { lentTo_ = &picture; }
  // Takes the lent part back now (before the picture goes away).
  void Return() const;

 private:
  // Taking the lent part back changes where the pixels are, not what they are,
  // so const readers may do it.
  mutable Bitmap bitmap_;
  mutable const Bitmap* lentTo_ = nullptr;
};

}  // namespace platform
