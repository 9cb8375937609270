#pragma once
// The inner loops of the window's scaler: one row of RGB bytes into 32-bit pixels, and 32-bit
// pixels widened by the ratios the window meets most. On x86 they use the vector unit.

#include <cstddef>
#include <cstdint>

namespace host {

// Where red, green and blue sit in a destination pixel; `fixed` is or-ed in (an opaque alpha).
struct PixelLayout {
  int red_shift = 16;
  int green_shift = 8;
  int blue_shift = 0;
  uint32_t fixed = 0;
};

// `count` pixels of R, G, B bytes from `rgb` into `out`.
void convert_row(const uint8_t* rgb, int count, const PixelLayout& layout, uint32_t* out);

// Nearest-neighbour widening of `count` pixels to count * to / from pixels in `out` (pixel x
// of the result is pixels[x * from / to]), for the ratios with a loop of their own: 1, 2, 3 and
// 4, and 3/2 and 4/3 (320 or 640 columns, or 720, into 960). False for other ratios.
bool widen_row(const uint32_t* pixels, int count, int to, int from, uint32_t* out);

// `count` copies of a row of `width` pixels, `pitch` bytes apart from `out` on. On x86 the
// stores bypass the cache: the rows are for the display server to read, not for this process,
// and writing them costs a sixth less so.
void store_rows(const uint32_t* row, int width, uint8_t* out, size_t pitch, int count);

}  // namespace host
