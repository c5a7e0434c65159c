#pragma once
// A row of pixels in 64 equal groups of columns (the last one perhaps cut
// short), so that which groups a drawing changed fits in one 64-bit mask: bit
// k for the k-th group. The drawing marks what it changed, a window writes
// the runs of marked groups.

#include <algorithm>
#include <bit>
#include <cstdint>

namespace platform {

class ColumnGroups {
 public:
  // The groups of a row `columns` wide.
  explicit ColumnGroups(int columns) : width_(std::max(1, (columns + 63) / 64)) {}

  int Width() const { return width_; }

  // The groups that columns [from, to) reach, for 0 <= from and to at most the
  // row's width; none when the range is empty.
  std::uint64_t Mask(std::int64_t from, std::int64_t to) const {
    if (from >= to) return 0;
    const std::int64_t first = from / width_;
    const std::int64_t last = (to - 1) / width_;
    const std::uint64_t ones =
        last - first >= 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (last - first + 1)) - 1;
    return ones << first;
  }

  // Calls run(first, end) with the columns [first, end) of each run of
  // neighbouring groups in `mask`, from the left. The last group's end may
  // lie past the row's end.
  template <class Run>
  void Runs(std::uint64_t mask, Run run) const {
    while (mask != 0) {
      const int first = std::countr_zero(mask);
      const int end = first + std::countr_one(mask >> first);
      run(first * width_, end * width_);
      mask = end >= 64 ? 0 : mask >> end << end;
    }
  }

 private:
  int width_;
};

}  // namespace platform
