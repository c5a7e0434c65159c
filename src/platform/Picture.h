#pragma once
// A decoded picture that everything showing the same file shares: immutable,
// cheap to copy, and read like a Bitmap. An empty handle reads as an empty
// bitmap (no picture, no mask).

#include <cstdint>
#include <memory>

#include "platform/Bitmap.h"

namespace platform {

class Picture {
 public:
  Picture() = default;
  explicit Picture(std::shared_ptr<const Bitmap> bitmap) : bitmap_(std::move(bitmap)) {}

  const Bitmap& Pixels() const { return bitmap_ ? *bitmap_ : None(); }
  operator const Bitmap&() const { return Pixels(); }

  int Width() const { return Pixels().Width(); }
  int Height() const { return Pixels().Height(); }
  bool Empty() const { return Pixels().Empty(); }
  std::uint32_t Pixel(int x, int y) const { return Pixels().Pixel(x, y); }
  const std::uint32_t* Row(int y) const { return Pixels().Row(y); }

  // Whether both show the very same decoded picture (not merely equal pixels).
  bool SharedWith(const Picture& other) const { return bitmap_ == other.bitmap_; }

 private:
  static const Bitmap& None();

  std::shared_ptr<const Bitmap> bitmap_;
};

}  // namespace platform
