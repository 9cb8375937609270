// Copies through the latches: with the bit mask at 00h every write stores the four plane
// bytes that the read before it loaded, so one read and one write move four pixels.
#include "hw/vga_registers.h"
#include "modex/modex.h"
#include "modex/modex_draw.h"
#include "modex/modex_runs.h"
#include "platform/platform.h"

namespace show {

namespace {
using hw::vga::kGcBitMask;

// Moves four pixels of one byte address, and serves both copies below. The read must come first,
// as it loads the latches; its result is dropped, and the 0 written is ignored while the bit mask
// is 00h.
void latch_copy(uint16_t from, uint16_t to) {
  platform::video_read8(from);
  platform::video_write8(to, 0);
}
}  // namespace

void modex_copy_page(uint16_t source_page, uint16_t destination_page) {
  if (source_page == destination_page || source_page >= modex_state.page_count ||
      destination_page >= modex_state.page_count) {
    return;
  }
  const uint16_t from = modex_state.page_offsets[source_page];
  const uint16_t to = modex_state.page_offsets[destination_page];
  platform::graphics_write(kGcBitMask, 0x00);
  platform::set_map_mask(0x0F);
  for (uint32_t i = 0; i < modex_state.page_size; ++i) {
    latch_copy(static_cast<uint16_t>(from + i), static_cast<uint16_t>(to + i));
  }
  // Back to FFh, so that later stores take their data from the processor again and not from the
  // latches.
  platform::graphics_write(kGcBitMask, 0xFF);
}

uint16_t modex_copy_rect(uint16_t source_page, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2,
                         uint16_t destination_page, uint16_t x, uint16_t y) {
  // A latch returns to its own plane, so pixels can move only by whole bytes: x1 = 5 may go to x =
  // 9, both plane 1, but not to x = 8.
  if (source_page >= modex_state.page_count || destination_page >= modex_state.page_count ||
      (x1 & 3) != (x & 3)) {
    return 0;
  }
  const uint16_t from = modex_state.page_offsets[source_page];
  const uint16_t to = modex_state.page_offsets[destination_page];
  // Signed, since a copy may go left or up: x1 = 9 to x = 5 gives 1 - 2 = -1.
  const int byte_shift = x / 4 - x1 / 4;
  const int row_shift = y - y1;
  platform::graphics_write(kGcBitMask, 0x00);
  // The corners must come as upper left, then lower right; nothing is swapped here.
  for_each_rect_byte(x1, x2, y1, y2, [&](uint16_t byte, uint16_t row) {
    latch_copy(modex_address(from, byte, row),
               modex_address(to, static_cast<uint16_t>(byte + byte_shift),
                             static_cast<uint16_t>(row + row_shift)));
  });
  platform::graphics_write(kGcBitMask, 0xFF);
  return MODEX_SUCCESS;
}

}  // namespace show
