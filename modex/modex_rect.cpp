// Filled rectangles.
#include <utility>

#include "modex/modex.h"
#include "modex/modex_draw.h"
#include "modex/modex_runs.h"
#include "platform/platform.h"

namespace show {

// Both corners are included and may come in either order. One store fills up to four pixels, under
// the masks that for_each_rect_byte sets.
void modex_fill_rect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t colour) {
  // Compared as signed values, so FFFFh sorts as -1, below 0.
  if (static_cast<int16_t>(x1) > static_cast<int16_t>(x2)) std::swap(x1, x2);
  if (static_cast<int16_t>(y1) > static_cast<int16_t>(y2)) std::swap(y1, y2);
  const uint16_t page = modex_state.active_page_offset;
  const auto c = static_cast<uint8_t>(colour);
  for_each_rect_byte(x1, x2, y1, y2, [&](uint16_t byte, uint16_t row) {
    platform::video_write8(modex_address(page, byte, row), c);
  });
}

}  // namespace show
