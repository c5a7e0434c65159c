#pragma once
// Where the window's logical picture lands in its output pixels: scaled by the
// largest whole factor that fits and centred, so that every logical pixel is a
// square block; or, with `sharp`, by any factor that fits, drawn at the next
// whole factor and smoothed down to it.

namespace platform::sdl {

enum class ScaleMode { Integer, Sharp };

struct Viewport {
  int logicalWidth = 0;
  int logicalHeight = 0;
  int factor = 1;  // the whole factor the picture is drawn at
  // The picture's place in the output, in pixels.
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  // Whether the picture is shown at the size it is drawn at (no smoothing).
  bool Whole() const { return w == factor * logicalWidth && h == factor * logicalHeight; }
  // The logical pixel under the output position (px, py); outside the picture
  // it lies outside 0..logicalWidth-1 or 0..logicalHeight-1.
  void ToLogical(double px, double py, int& lx, int& ly) const;

  friend bool operator==(const Viewport&, const Viewport&) = default;
};

// Fits a logical picture into an output of outputWidth x outputHeight pixels.
Viewport FitPicture(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight,
                    ScaleMode mode);

// The largest whole factor at which a window of the logical size fits into
// `usableWidth` x `usableHeight`; at least 1.
int OpeningFactor(int usableWidth, int usableHeight, int logicalWidth, int logicalHeight);

}  // namespace platform::sdl
