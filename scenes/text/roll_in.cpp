// The unrolling: a 40-row band moves down the screen one row a frame, copying bitmap rows
// into plane 0.
#include "scenes/text/text_writer.h"

namespace show {

bool roll_in_page() {
  platform::set_map_mask(TEXT_PLANE_MASK);
  text_writer.band_top = ROLL_BAND_START;
  for (uint16_t frame = 0; frame < ROLL_FRAMES; ++frame) {
    for (uint16_t j = 0; j < ROLL_BAND_ROWS; ++j) {
      const int y = text_writer.band_top + j;
      if (y < 0 || y >= TEXT_SCREEN_ROWS) continue;
      const int source = text_writer.band_top * TEXT_ROW_BYTES + ROLL_ROW_OFFSETS[j];
      platform::video_copy_in(static_cast<uint16_t>(y * TEXT_ROW_BYTES), &text_bitmap[source],
                              TEXT_ROW_BYTES);
    }
    platform::wait_vertical_retrace();
    ++text_writer.band_top;
    if (platform::escape_pressed()) return true;
  }
  return false;
}

}  // namespace show
