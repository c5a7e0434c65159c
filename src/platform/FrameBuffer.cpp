/*
 * Hands out bitmap_ only after Return has copied a lent picture back into its top-left corner, at
 * most once per Lend.
 */
#include "platform/FrameBuffer.h"

namespace platform {

Bitmap& FrameBuffer::Pixels() {
  Return();
  return bitmap_;
}

const Bitmap& FrameBuffer::Pixels() const {
  Return();
  return bitmap_;
}

void FrameBuffer::Return() const {
  if (lentTo_ == nullptr) return;
  const Bitmap& picture = *lentTo_;
  lentTo_ = nullptr;
  Blit(bitmap_, 0, 0, picture, 0, 0, picture.Width(), picture.Height(), RasterOp::Copy);
}

}  // namespace platform
