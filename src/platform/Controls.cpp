#include "platform/Controls.h"

namespace platform {

void PictureArea::Show(const Bitmap& frame) {
  Bitmap& shown = Redraw();
  // Where the frame is smaller than the field, the field shows black.
  if (frame.Width() < width || frame.Height() < height) shown.Fill(0);
  Blit(shown, 0, 0, frame, 0, 0, width, height, RasterOp::Copy);
}

Bitmap& PictureArea::Redraw() {
  if (picture.Width() != width || picture.Height() != height) {
    picture = Bitmap(width, height);
  }
  ++version;
  return picture;
}

}  // namespace platform
