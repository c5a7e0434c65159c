#include "platform/Controls.h"

namespace platform {

void PictureArea::Show(const Bitmap& frame) {
  if (picture.Width() != width || picture.Height() != height) {
    picture = Bitmap(width, height);
  }
  // Where the frame is smaller than the field, the field shows black.
  if (frame.Width() < width || frame.Height() < height) picture.Fill(0);
  Blit(picture, 0, 0, frame, 0, 0, width, height, RasterOp::Copy);
  ++version;
}

}  // namespace platform
