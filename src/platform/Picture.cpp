/*
 * Lends out one static empty bitmap, so the reference stays valid after return.
 */
#include "platform/Picture.h"

namespace platform {

const Bitmap& Picture::None() {
  static const Bitmap none;
  return none;
}

}  // namespace platform
