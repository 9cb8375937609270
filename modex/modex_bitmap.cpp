// Bitmaps, written plane by plane: pass p takes bitmap columns p, p + 4, ... of every row.
#include "modex/modex.h"
#include "modex/modex_draw.h"
#include "modex/modex_runs.h"
#include "platform/platform.h"

namespace show {

namespace {

// Both public functions come here, and the bitmap is packed, one byte per pixel with rows width
// bytes apart. Working in four passes sets the map mask once per pass instead of once per pixel.
void put_bitmap(const uint8_t* bitmap, uint16_t x, uint16_t y, uint16_t width, uint16_t height,
                bool skip_zero) {
  for (unsigned pass = 0; pass < 4; ++pass) {
    const unsigned column = x + pass;  // the screen column of this pass's first pixel
    // Passes below width mod 4 hold one pixel more: width 10 gives 3, 3, 2 and 2. A width under 4
    // leaves the last passes empty.
    const unsigned bytes = width / 4 + (pass < (width & 3u) ? 1 : 0);
    if (bytes == 0) continue;
    platform::set_map_mask(static_cast<uint8_t>(1u << (column & 3)));
    for (uint16_t row = 0; row < height; ++row) {
      const uint8_t* source = bitmap + static_cast<size_t>(row) * width + pass;
      // The byte comes from this pass's own column: with x = 6, passes 0 and 1 start in byte 1,
      // passes 2 and 3 in byte 2.
      const uint16_t address =
          modex_address(modex_state.active_page_offset, static_cast<uint16_t>(column / 4),
                        static_cast<uint16_t>(y + row));
      for (unsigned i = 0; i < bytes; ++i) {
        const uint8_t pixel = source[4 * i];
        if (skip_zero && pixel == 0) continue;
        platform::video_write8(static_cast<uint16_t>(address + i), pixel);
      }
    }
  }
}

}  // namespace

void modex_put_bitmap(const uint8_t* bitmap, uint16_t x, uint16_t y, uint16_t width,
                      uint16_t height) {
  put_bitmap(bitmap, x, y, width, height, false);
}

void modex_put_bitmap_masked(const uint8_t* bitmap, uint16_t x, uint16_t y, uint16_t width,
                             uint16_t height) {
  put_bitmap(bitmap, x, y, width, height, true);
}

}  // namespace show
