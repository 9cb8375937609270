// The scene: each page in turn cleared, typeset, unrolled and held, until the page table ends.
#include <algorithm>

#include "assets/text.h"
#include "scenes/text/text_writer.h"

namespace show {

void run_text_writer_scene() {
  platform::set_video_mode(TEXT_VIDEO_MODE);
  platform::set_dac_palette(TEXT_PALETTE);
  for (int i = 0; i < 5; ++i) platform::wait_vertical_retrace();
  build_glyph_table();
  text_writer.page_index = 0;
  while (true) {
    std::fill(text_bitmap.begin(), text_bitmap.end(), uint8_t{0});
    // rep stosd over the bitmap, in instructions as the DOS build runs it (see cpu_work).
    platform::cpu_work(static_cast<uint32_t>(text_bitmap.size() / 4));
    const uint16_t entry = TEXT_PAGE_TABLE[text_writer.page_index++];
    if (entry == TABLE_END) return;  // the last page stays on the screen
    typeset_page(&TEXT_PAGES[entry]);
    if (roll_in_page()) return;
    text_writer.hold_counter = PAGE_HOLD_FRAMES;
    do {
      platform::wait_vertical_retrace();
      if (platform::last_scan_code() == platform::SCAN_SPACE) break;
      --text_writer.hold_counter;
    } while (text_writer.hold_counter > 0);
  }
}

}  // namespace show
