// The machine's fonts: every printable character drawn and distinct, text lines kept apart,
// and box-drawing lines that run on into the neighbouring cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "pc/video_bios.h"

namespace vga_test {
namespace {

template <int H>
void expect_printables_drawn_and_distinct(const uint8_t* font) {
  for (int a = 0x21; a < 0x7F; ++a) {
    bool ink = false;
    for (int r = 0; r < H; ++r) ink = ink || font[a * H + r] != 0;
    EXPECT_TRUE(ink) << "glyph " << a << " is blank";
    for (int b = 0x20; b < a; ++b) {
      EXPECT_NE(std::memcmp(font + a * H, font + b * H, H), 0) << a << " equals " << b;
    }
  }
}

TEST(Fonts, EveryPrintableCharacterIsDrawnAndDistinct) {
  expect_printables_drawn_and_distinct<8>(pc::kFont8x8);
  expect_printables_drawn_and_distinct<16>(pc::kFont8x16);
}

// Every code from 01h to FEh has a shape of its own in both fonts: only 00h, the space and
// FFh (the second space of the code page) are blank.
template <int H>
void expect_every_code_drawn(const uint8_t* font) {
  for (int c = 0x01; c < 0xFF; ++c) {
    if (c == 0x20) continue;
    bool ink = false;
    for (int r = 0; r < H; ++r) ink = ink || font[c * H + r] != 0;
    EXPECT_TRUE(ink) << "glyph " << std::hex << c << "h is blank in the 8 x " << std::dec << H
                     << " font";
  }
}

TEST(Fonts, EveryCodeButTheSpacesIsDrawn) {
  expect_every_code_drawn<8>(pc::kFont8x8);
  expect_every_code_drawn<16>(pc::kFont8x16);
}

TEST(Fonts, TextFontLeavesTheTopAndBottomRowsFreeBetweenLines) {
  for (int c = 0x20; c < 0x7F; ++c) {
    EXPECT_EQ(pc::kFont8x16[c * 16 + 0], 0) << c;
    EXPECT_EQ(pc::kFont8x16[c * 16 + 15], 0) << c;
  }
}

// Box drawing, as arms up, down, left and right: an arm reaches the cell's edge (through the
// ninth column, which repeats the eighth for these codes), and a cell without an arm on a
// side leaves that edge empty.
TEST(Fonts, BoxDrawingArmsMeetTheCellEdges) {
  struct Arms {
    uint8_t code;
    bool up, down, left, right;
  };
  const Arms boxes[] = {{0xB3, 1, 1, 0, 0}, {0xBA, 1, 1, 0, 0}, {0xC4, 0, 0, 1, 1},
                        {0xCD, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xCE, 1, 1, 1, 1},
                        {0xDA, 0, 1, 0, 1}, {0xC9, 0, 1, 0, 1}, {0xBF, 0, 1, 1, 0},
                        {0xBB, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC8, 1, 0, 0, 1},
                        {0xD9, 1, 0, 1, 0}, {0xBC, 1, 0, 1, 0}, {0xC3, 1, 1, 0, 1},
                        {0xB9, 1, 1, 1, 0}, {0xD1, 0, 1, 1, 1}, {0xD0, 1, 0, 1, 1},
                        {0xD8, 1, 1, 1, 1}, {0xD7, 1, 1, 1, 1}, {0xB7, 0, 1, 1, 0}};
  auto check = [](const uint8_t* font, int h, const Arms& b) {
    const uint8_t* g = font + b.code * h;
    uint8_t left_edge = 0, right_edge = 0;
    for (int r = 0; r < h; ++r) {
      left_edge |= g[r] & 0x80;
      right_edge |= g[r] & 0x01;
    }
    EXPECT_EQ(g[0] != 0, b.up) << std::hex << int{b.code} << " height " << h;
    EXPECT_EQ(g[h - 1] != 0, b.down) << std::hex << int{b.code} << " height " << h;
    EXPECT_EQ(left_edge != 0, b.left) << std::hex << int{b.code} << " height " << h;
    EXPECT_EQ(right_edge != 0, b.right) << std::hex << int{b.code} << " height " << h;
    // A vertical arm is unbroken from the edge to the horizontal lines in the middle.
    for (int r = 0; r < h / 2 - 2; ++r) {
      if (b.up) {
        EXPECT_NE(g[r] & 0x18, 0) << std::hex << int{b.code} << " row " << r;
      }
      if (b.down) {
        EXPECT_NE(g[h - 1 - r] & 0x18, 0) << std::hex << int{b.code} << " row " << r;
      }
    }
  };
  for (const Arms& b : boxes) {
    check(pc::kFont8x8, 8, b);
    check(pc::kFont8x16, 16, b);
  }
}

}  // namespace
}  // namespace vga_test
