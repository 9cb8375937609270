// The library at work: a 640 x 400 virtual screen in mode 0 drawn with every primitive, and
// the window scrolled across it. With RETRACE_GALLERY_DIR set, the frames are written there
// as PNG files to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "modex/modex.h"
#include "modex/modex_draw.h"
#include "platform/platform.h"
#include "png/png_writer.h"
#include "tests/support/fresh_machine.h"

namespace {

using namespace show;

// Needs the 640 x 400 virtual screen to be set already, as the coordinates run up to 637 and 399.
// Later shapes lie over earlier ones, so the order of the calls is part of the picture.
void draw_gallery() {
  // A palette of blue-to-gold ramps.
  for (uint16_t i = 0; i < 256; ++i) {
    // DAC components have six bits: entry 0 is (0, 0, 63) and entry 255 is (63, 42, 0).
    modex_set_dac_entry(i, static_cast<uint16_t>(i / 4), static_cast<uint16_t>(i / 6),
                        static_cast<uint16_t>(63 - i / 4));
  }
  modex_clear_page(8);
  for (uint16_t i = 0; i < 40; ++i) {
    modex_fill_rect(static_cast<uint16_t>(16 * i), 0, static_cast<uint16_t>(16 * i + 13), 399,
                    static_cast<uint16_t>(16 + i * 4));
  }
  for (uint16_t i = 0; i < 64; ++i) {
    modex_line(320, 200, static_cast<uint16_t>(i * 10), 0, 250);
    modex_or_line(320, 200, static_cast<uint16_t>(i * 10), 399, static_cast<uint16_t>(i * 3));
  }
  for (uint16_t i = 0; i < 100; ++i)
    modex_plot(static_cast<uint16_t>(300 + i), static_cast<uint16_t>(100 + i / 2), 255);
  const uint8_t text[] = "RETRACE MODE X: 640 X 400 VIRTUAL SCREEN";
  // The count of 200 is more than the 40 characters, so the zero byte ends the text.
  modex_draw_text(text, 200, 160, 180, 255, 0);
  modex_draw_text_masked(text, 200, 161, 230, 200);
  uint8_t bitmap[32 * 32];
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const int dx = x - 16, dy = y - 16;
      // Inside the disc the sum is at most 224, so the colours stay within 128 to 240 and fit a
      // byte. The zeros outside are what the masked copy leaves out.
      bitmap[y * 32 + x] =
          static_cast<uint8_t>(dx * dx + dy * dy < 225 ? 128 + (dx * dx + dy * dy) / 2 : 0);
    }
  }
  modex_put_bitmap(bitmap, 420, 300, 32, 32);
  modex_put_bitmap_masked(bitmap, 461, 301, 32, 32);
  // Source x 416 and target x 520 are both multiples of 4, as the copy needs equal plane
  // alignment.
  modex_copy_rect(0, 416, 296, 495, 335, 0, 520, 250);
}

TEST(ModeXGallery, ScrollsTheWindowAcrossTheVirtualScreen) {
  testing_support::FreshMachine fresh;
  modex_state = {};
  ASSERT_EQ(modex_set_virtual_mode(MODEX_320X200, 640, 400, 1), MODEX_SUCCESS);
  draw_gallery();
  testing_support::FrameCollector frames;
  fresh.machine().set_frame_sink(&frames);
  // The last step is 40, which puts the window at (320, 200), the furthest corner of this virtual
  // screen.
  for (uint16_t step = 0; step <= 40; ++step)
    modex_show_window(0, static_cast<uint16_t>(step * 8), static_cast<uint16_t>(step * 5));
  fresh.machine().set_frame_sink(nullptr);
  // One frame per window move, each shown from the new start.
  ASSERT_GE(frames.frames.size(), 41u);
  const auto& last = frames.frames.back();
  // 200 rows of 160 bytes, plus 320 / 4 = 80 bytes across.
  EXPECT_EQ(last.info.start_address, 200 * 160 + 80);
  EXPECT_EQ(last.info.width, 320);
  EXPECT_EQ(last.info.height, 400);
  EXPECT_NE(frames.frames.front().rgb, last.rgb);

  if (const char* dir = std::getenv("RETRACE_GALLERY_DIR")) {
    for (size_t i = 0; i < frames.frames.size(); i += 10) {
      const auto& f = frames.frames[i];
      std::string error;
      const std::string path = std::string(dir) + "/gallery-" + std::to_string(i) + ".png";
      EXPECT_TRUE(png::write_rgb(path, f.info.width, f.info.height, f.rgb.data(), error)) << error;
    }
  }
}

}  // namespace
