#pragma once
// Enlarges a frame by whole pixels into 32-bit pixels: every source column becomes a run of
// equal destination columns and every source row a run of equal rows (nearest neighbour, the
// same choice of source pixel as scale_to_screen). Each source row is converted once, spread
// over the destination columns through a table, and copied for the rest of its run. Rows that
// equal those of the frame scaled before are left as they are.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/window/pixel_rows.h"
#include "pc/frame.h"

namespace host {

// The destination rows a scale wrote: from `first` up to, not including, `end`.
struct RowSpan {
  int first = 0;
  int end = 0;
  bool empty() const { return end <= first; }
};

class WholePixelScaler {
 public:
  // Fills width x height pixels from `out` on, rows `pitch` bytes apart, with `frame`. Unless
  // `whole` is asked for, only rows whose source rows differ from the last frame scaled into
  // the same place and size are written.
  RowSpan scale(const pc::Frame& frame, uint8_t* out, size_t pitch, int width, int height,
                const PixelLayout& layout, bool whole);

 private:
  // False when the sizes are new.
  bool plan(int source_width, int source_height, int width, int height);
  void scale_row(const uint8_t* source, int source_width, uint32_t* row, int width,
                 const PixelLayout& layout);

  std::vector<uint32_t> source_column_;  // for each destination column
  std::vector<int> row_runs_;        // how many destination rows each source row fills (0: none)
  std::vector<uint32_t> converted_;  // the source row in destination pixels
  std::vector<uint32_t> row_;        // and widened, ready to be stored
  std::vector<uint8_t> previous_;    // the source pixels last scaled
  int planned_[4] = {};
};

}  // namespace host
