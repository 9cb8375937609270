// The mode-X drawing primitives on a fresh machine in mode 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "modex/modex.h"
#include "modex/modex_draw.h"
#include "platform/platform.h"
#include "tests/support/fresh_machine.h"

namespace {

using namespace show;
using Pixel = std::pair<int, int>;

// Puts each test in the 320 x 200 mode on its own machine. The library's state is a global that
// outlives a test, so it is cleared before the mode is set.
class ModeXDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    modex_state = {};
    ASSERT_EQ(modex_set_mode(MODEX_320X200), MODEX_SUCCESS);
  }
  // Four neighbouring pixels share one address and differ in their plane: on page 0, pixel (6, 0)
  // is plane 2 of byte 1. The plane is named outright, so the result does not hang on which plane
  // a drawing call left selected for reading.
  uint8_t pixel(int x, int y, int page = 0) {
    return fresh.machine().vga().plane_byte(
        x & 3, static_cast<uint16_t>(modex_state.page_offsets[page] +
                                     y * modex_state.bytes_per_row + x / 4));
  }
  // Gathers the non-zero pixels of page 0, so a shape must be drawn in a colour other than 0 to
  // show up here.
  std::set<Pixel> lit(int width, int height) {
    std::set<Pixel> out;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (pixel(x, y)) out.insert({x, y});
      }
    }
    return out;
  }
  // Sequencer register 2 is the map mask. Listing its writes in order shows how a primitive split
  // its work into plane groups. The tests call record() before each draw so that only that draw's
  // writes are listed.
  std::vector<uint8_t> map_masks() {
    std::vector<uint8_t> masks;
    for (const auto& w : testing_support::register_writes(fresh.log())) {
      if (w.group == 'S' && w.index == 2) masks.push_back(w.value);
    }
    return masks;
  }
  testing_support::FreshMachine fresh;
};

TEST_F(ModeXDraw, RectangleCornersArePutInOrder) {
  modex_fill_rect(10, 5, 3, 1, 7);
  std::set<Pixel> expected;
  for (int y = 1; y <= 5; ++y) {
    for (int x = 3; x <= 10; ++x) expected.insert({x, y});
  }
  EXPECT_EQ(lit(16, 8), expected);
  EXPECT_EQ(pixel(4, 2), 7);
}

TEST_F(ModeXDraw, RunsUseEdgeMasksAndWholeMiddleBytes) {
  fresh.record();
  // Pixels 5 and 6 are planes 1 and 2 of the same byte, so a single mask of 0x06 covers the run.
  modex_fill_rect(5, 0, 6, 0, 1);
  EXPECT_EQ(map_masks(), std::vector<uint8_t>{0x06});
  fresh.record();
  // Pixels 4 to 11 fill bytes 1 and 2 exactly, which leaves no edges to mask.
  modex_fill_rect(4, 1, 11, 1, 2);
  EXPECT_EQ(map_masks(), std::vector<uint8_t>{0x0F});
  EXPECT_EQ(pixel(3, 1), 0);
  EXPECT_EQ(pixel(4, 1), 2);
  EXPECT_EQ(pixel(11, 1), 2);
  EXPECT_EQ(pixel(12, 1), 0);
  // Edges first, column by column, then the middle: left edge, right edge, middle.
  fresh.record();
  // Pixels 2 and 3 are the upper planes of byte 0 (0x0C), and 12 and 13 the lower planes of byte 3
  // (0x03). There are two rows but only three masks, since a mask is set once per column group and
  // not once per row.
  modex_fill_rect(2, 2, 13, 3, 3);
  EXPECT_EQ(map_masks(), (std::vector<uint8_t>{0x0C, 0x03, 0x0F}));
  // A horizontal line stores left byte, middle, right byte.
  fresh.record();
  modex_line(1, 5, 12, 5, 4);
  EXPECT_EQ(map_masks(), (std::vector<uint8_t>{0x0E, 0x0F, 0x01}));
}

TEST_F(ModeXDraw, TheFourLineCases) {
  struct Case {
    int x1, y1, x2, y2;
    std::set<Pixel> pixels;
  };
  // These cover the diagonal, the mostly horizontal line in both directions and mirrored, the
  // steep line, and the vertical and horizontal runs. When the exact y falls halfway between rows,
  // the upper one is taken: from (0, 0) to (4, 2), x = 1 is at 0.5 and stays on row 0.
  const Case cases[] = {
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {4, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {4, 0, 0, 2, {{4, 0}, {3, 0}, {2, 1}, {1, 1}, {0, 2}}},
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
      {6, 1, 6, 4, {{6, 1}, {6, 2}, {6, 3}, {6, 4}}},
      {7, 2, 2, 2, {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}},
  };
  for (const Case& c : cases) {
    modex_clear_page(0);
    modex_line(static_cast<uint16_t>(c.x1), static_cast<uint16_t>(c.y1),
               static_cast<uint16_t>(c.x2), static_cast<uint16_t>(c.y2), 9);
    EXPECT_EQ(lit(12, 8), c.pixels) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST_F(ModeXDraw, OrLineCombinesWithThePlaneTheReadMapSelects) {
  platform::set_map_mask(0x04);  // plane 2 of byte 1 of row 0: pixel (6, 0)
  platform::video_write8(1, 0x10);
  EXPECT_EQ(modex_get_pixel(6, 0), 0x10);
  // The pixel read just above left plane 2 selected for reading. The line therefore takes 0x10
  // from that plane, combines it with 0x03 and stores 0x13 in plane 1, although pixel 5 itself
  // held 0.
  modex_or_line(5, 0, 5, 0, 0x03);  // pixel 5 is plane 1 of the same byte
  EXPECT_EQ(pixel(5, 0), 0x13);
  EXPECT_EQ(pixel(6, 0), 0x10);
}

// A font in which every glyph is solid, except glyph 1, which is a single column at the left.
std::array<uint8_t, 1024> solid_font() {
  std::array<uint8_t, 1024> font;
  font.fill(0xFF);
  // Glyphs take 8 bytes each, so glyph 1 is bytes 8 to 15. The top bit of a row byte is its
  // leftmost pixel.
  std::fill(font.begin() + 8, font.begin() + 16, 0x80);
  return font;
}

TEST_F(ModeXDraw, CharactersCoverTwoBytesOnABoundaryAndThreeOffIt) {
  const auto font = solid_font();
  modex_select_font(font.data(), 0);
  fresh.record();
  modex_draw_char('A', 8, 0, 5, 6);
  EXPECT_EQ(map_masks().size(), 16u);  // 2 bytes, all ink, 8 rows
  fresh.record();
  // From x = 9 a glyph row covers pixels 9 to 16: planes 1 to 3 of byte 2, all of byte 3 and plane
  // 0 of byte 4. Three masks on each of 8 rows make 24.
  modex_draw_char('A', 9, 10, 5, 6);
  const auto masks = map_masks();
  ASSERT_EQ(masks.size(), 24u);
  EXPECT_EQ(std::vector<uint8_t>(masks.begin(), masks.begin() + 3),
            (std::vector<uint8_t>{0x0E, 0x0F, 0x01}));
  EXPECT_EQ(pixel(8, 10), 0);
  EXPECT_EQ(pixel(9, 10), 5);
  EXPECT_EQ(pixel(16, 17), 5);
  EXPECT_EQ(pixel(17, 10), 0);
  // Opaque: clear bits take the background; masked: they keep what was there.
  modex_draw_char(1, 20, 20, 5, 6);
  EXPECT_EQ(pixel(20, 20), 5);
  EXPECT_EQ(pixel(21, 20), 6);
  // Colour 9 goes down first so that the masked glyph has something to leave visible at its clear
  // bits.
  modex_fill_rect(40, 20, 47, 27, 9);
  modex_draw_char_masked(1, 40, 20, 5);
  EXPECT_EQ(pixel(40, 20), 5);
  EXPECT_EQ(pixel(41, 20), 9);
}

TEST_F(ModeXDraw, TextStopsAtItsCountOrAtAZeroByte) {
  const auto font = solid_font();
  modex_select_font(font.data(), 0);
  const uint8_t five[] = {'A', 'B', 'C', 'D', 'E'};
  // Characters are 8 pixels wide, so three of them end at x = 23. Every glyph used here is solid,
  // so a fourth would light x = 24.
  modex_draw_text(five, 3, 0, 0, 1, 0);
  EXPECT_EQ(pixel(16, 0), 1);
  EXPECT_EQ(pixel(23, 7), 1);
  EXPECT_EQ(pixel(24, 0), 0);
  // Glyph 0 is solid in this font as well, so a dark pixel at x = 8 shows that the zero byte ended
  // the text instead of being drawn.
  const uint8_t short_text[] = {'A', 0, 'C'};
  modex_draw_text_masked(short_text, 3, 0, 20, 2);
  EXPECT_EQ(pixel(7, 20), 2);
  EXPECT_EQ(pixel(8, 20), 0);
  fresh.record();
  modex_draw_text(five, 0, 0, 40, 1, 0);
  EXPECT_TRUE(map_masks().empty());
}

TEST_F(ModeXDraw, BitmapsGoPlaneByPlaneAndTheMaskedOneSkipsZero) {
  uint8_t bitmap[3 * 6];
  for (int i = 0; i < 18; ++i) bitmap[i] = static_cast<uint8_t>(i + 1);
  // Index 7 is row 1, column 1 of the 6-wide bitmap, which lands on (21, 21) when it is drawn at
  // (20, 20).
  bitmap[7] = 0;
  fresh.record();
  modex_put_bitmap(bitmap, 3, 2, 6, 3);
  // Passes start with plane 3 of x = 3 and go up, wrapping to plane 0 a byte further on.
  EXPECT_EQ(map_masks(), (std::vector<uint8_t>{0x08, 0x01, 0x02, 0x04}));
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 6; ++col) ASSERT_EQ(pixel(3 + col, 2 + row), bitmap[row * 6 + col]);
  }
  modex_fill_rect(20, 20, 30, 30, 50);
  modex_put_bitmap_masked(bitmap, 20, 20, 6, 3);
  EXPECT_EQ(pixel(21, 21), 50);  // bitmap[7] is 0: transparent
  EXPECT_EQ(pixel(22, 21), bitmap[8]);
}

TEST_F(ModeXDraw, PagesOutOfRangeAreIgnored) {
  modex_select_active_page(2);
  EXPECT_EQ(modex_active_page(), 2);
  EXPECT_EQ(modex_state.active_page_offset, 0x7D00);
  // Mode 0 has pages 0 to 3, so 4 is the first number out of range.
  modex_select_active_page(4);
  EXPECT_EQ(modex_active_page(), 2);
  fresh.record();
  modex_show_page(4);
  EXPECT_TRUE(fresh.log().empty());
  modex_show_page(1);
  EXPECT_EQ(modex_state.display_page_number, 1);
  EXPECT_EQ(fresh.machine().vga().start_address(), 0x3E80);
  const auto writes = testing_support::register_writes(fresh.log());
  ASSERT_EQ(writes.size(), 2u);
  // Page 1 starts at 16000 = 0x3E80. The low byte goes to CRTC register 0x0D first, then the high
  // byte to 0x0C.
  EXPECT_EQ(writes[0], (testing_support::RegisterWrite{'C', 0x0D, 0x80}));
  EXPECT_EQ(writes[1], (testing_support::RegisterWrite{'C', 0x0C, 0x3E}));
}

TEST_F(ModeXDraw, WindowOffsetAndPanning) {
  ASSERT_EQ(modex_set_virtual_mode(MODEX_320X200, 640, 400, 1), MODEX_SUCCESS);
  // x = 5 is one whole byte plus one pixel. The byte goes into the start address and the pixel
  // into the attribute controller's panning register, which counts in twos in 256-colour modes,
  // hence 2.
  modex_show_window(0, 5, 0);
  EXPECT_EQ(modex_state.window_offset, 1);
  EXPECT_EQ(fresh.machine().vga().start_address(), 1);
  EXPECT_EQ(fresh.machine().vga().attribute(0x13), 2);
  // A window beyond the limit is refused, not clamped: clamping would have moved the offset to 80.
  modex_show_window(0, static_cast<uint16_t>(modex_state.max_window_x + 1), 0);
  EXPECT_EQ(modex_state.window_offset, 1);
  modex_show_window(0, 320, 200);
  EXPECT_EQ(modex_state.window_offset, 200 * 160 + 80);
}

TEST_F(ModeXDraw, CopiesMoveAllFourPlanesThroughTheLatches) {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x)
      modex_plot(static_cast<uint16_t>(x), static_cast<uint16_t>(y),
                 static_cast<uint16_t>(1 + x + 16 * y));
  }
  modex_copy_page(0, 1);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) ASSERT_EQ(pixel(x, y, 1), 1 + x + 16 * y);
  }
  // The bit mask has to be all ones again after a copy, or later writes would store latch contents
  // in place of the processor's data.
  EXPECT_EQ(fresh.machine().vga().graphics(0x08), 0xFF);
  // The latches write each plane back to the same plane, so a copy cannot move a pixel from plane
  // 2 to plane 1.
  EXPECT_EQ(modex_copy_rect(0, 2, 0, 9, 3, 2, 5, 0), 0);  // x1 mod 4 differs from x mod 4
  EXPECT_EQ(pixel(5, 0, 2), 0);
  EXPECT_EQ(modex_copy_rect(0, 0, 0, 3, 3, 4, 0, 0), 0);  // no page 4
  EXPECT_NE(modex_copy_rect(0, 2, 1, 9, 3, 2, 42, 10), 0);
  for (int y = 0; y < 14; ++y) {
    for (int x = 36; x < 52; ++x) {
      const bool inside = x >= 42 && x <= 49 && y >= 10 && y <= 12;
      // Takes the target back to its source: (42, 10) came from (2, 1), which holds 1 + 2 + 16 =
      // 19. The scan reaches past the rectangle on each side to catch pixels spilled from the edge
      // bytes.
      const int expected = inside ? 1 + (x - 40) + 16 * (y - 9) : 0;
      ASSERT_EQ(pixel(x, y, 2), expected) << x << "," << y;
    }
  }
}

}  // namespace
