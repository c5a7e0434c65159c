/*
 * Gives a PictureArea new pixels, by copying a frame or by handing out the picture to draw in, and
 * raises version so that a window repaints. A drawing that reports its changes calls RedrawRows
 * first, then ChangedRows or ChangedColumns, which stamp the touched rows with the new version and
 * set their column bits. Show and a plain Redraw raise version alone, so the row records no longer
 * hold until the next RedrawRows.
 */
#include "platform/Controls.h"

#include <algorithm>
#include <cstdint>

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

Bitmap& PictureArea::RedrawRows() {
  // Asked before Redraw, which raises version and would make the answer false.
  const bool known = RowsKnown();
  Redraw();
  if (!known || rowVersions.size() != static_cast<std::size_t>(picture.Height())) {
    rowVersions.assign(static_cast<std::size_t>(picture.Height()), version);
  }
  rowsFor = version;
  // Against the version before, nothing has changed yet; against an unknown
  // one, everything.
  rowColumns.assign(rowVersions.size(), known ? 0 : ~std::uint64_t{0});
  columnsFor = version;
  return picture;
}

void PictureArea::ChangedRows(int first, int count) {
  const std::int64_t from = std::max(first, 0);
  // Added in 64 bits, so a large count cannot overflow; 5 rows from row 8 of 10 stamp 8 and 9.
  const std::int64_t to = std::min<std::int64_t>(std::int64_t{first} + count,
                                                 static_cast<std::int64_t>(rowVersions.size()));
  for (std::int64_t y = from; y < to; ++y) {
    rowVersions[static_cast<std::size_t>(y)] = version;
    if (static_cast<std::size_t>(y) < rowColumns.size()) {
      rowColumns[static_cast<std::size_t>(y)] = ~std::uint64_t{0};
    }
  }
}

void PictureArea::ChangedColumns(int row, int first, int count) {
  const std::int64_t from = std::max(first, 0);
  const std::int64_t to = std::min<std::int64_t>(std::int64_t{first} + count, picture.Width());
  if (row < 0 || static_cast<std::size_t>(row) >= rowVersions.size() || from >= to) return;
  rowVersions[static_cast<std::size_t>(row)] = version;
  if (static_cast<std::size_t>(row) >= rowColumns.size()) return;
  rowColumns[static_cast<std::size_t>(row)] |= Groups().Mask(from, to);
}

}  // namespace platform
