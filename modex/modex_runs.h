#pragma once
// A run of pixels along a row, split into the bytes that hold it: an edge byte at each end
// holding part of its planes, and whole middle bytes.

#include <cstdint>

#include "modex/modex.h"
#include "modex/modex_draw.h"
#include "platform/platform.h"

namespace show {

struct RowRun {
  uint16_t left_byte;
  uint16_t right_byte;
  uint8_t left_mask;
  uint8_t right_mask;
  bool single_byte() const { return left_byte == right_byte; }
};

inline RowRun row_run(uint16_t left, uint16_t right) {
  return {static_cast<uint16_t>(left / 4), static_cast<uint16_t>(right / 4),
          LEFT_EDGE_MASKS[left & 3], RIGHT_EDGE_MASKS[right & 3]};
}

// Byte offset of (byte column, row) in the page at `page_offset`.
inline uint16_t modex_address(uint16_t page_offset, uint16_t byte_column, uint16_t row) {
  return static_cast<uint16_t>(page_offset + row * modex_state.bytes_per_row + byte_column);
}

}  // namespace show

namespace show {

// Visits every byte of the rectangle's rows top to bottom: first the left edge bytes of all
// rows (when the left end is not on a byte boundary), then the right edge bytes, then the
// whole middle bytes row by row, each row from the left, setting the map mask once for each
// of these groups. `store(byte_column, row)` makes one store.
template <typename Store>
void for_each_rect_byte(uint16_t left, uint16_t right, uint16_t top, uint16_t bottom, Store store) {
  const RowRun run = row_run(left, right);
  if (run.single_byte()) {
    platform::set_map_mask(run.left_mask & run.right_mask);
    for (uint32_t row = top; row <= bottom; ++row) store(run.left_byte, static_cast<uint16_t>(row));
    return;
  }
  int first = run.left_byte;
  int last = run.right_byte;
  if (left & 3) {
    platform::set_map_mask(run.left_mask);
    for (uint32_t row = top; row <= bottom; ++row) store(run.left_byte, static_cast<uint16_t>(row));
    ++first;
  }
  if ((right & 3) != 3) {
    platform::set_map_mask(run.right_mask);
    for (uint32_t row = top; row <= bottom; ++row)
      store(run.right_byte, static_cast<uint16_t>(row));
    --last;
  }
  if (first > last) return;
  platform::set_map_mask(0x0F);
  for (uint32_t row = top; row <= bottom; ++row) {
    for (int b = first; b <= last; ++b) store(static_cast<uint16_t>(b), static_cast<uint16_t>(row));
  }
}

}  // namespace show
