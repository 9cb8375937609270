// The video BIOS's text services and the text-mode scan-out.
#include <gtest/gtest.h>

#include <string>

#include "tests/vga/vga_rig.h"

namespace vga_test {
namespace {

// A rig in 80-column text mode 03h. A cell's code is in plane 0 and its attribute in plane 1, both
// at plane offset (row * 80 + column) * 2: cell (1, 0) has both at offset 160, although the
// processor sees them at B80A0h and B80A1h.
struct Text : Rig {
  Text() { bios.set_mode(0x03); }
  uint8_t char_at(int row, int column) const {
    return vga.plane_byte(0, static_cast<uint16_t>((row * 80 + column) * 2));
  }
  uint8_t attr_at(int row, int column) const {
    return vga.plane_byte(1, static_cast<uint16_t>((row * 80 + column) * 2));
  }
  // Stores through the processor's window and leaves the cursor alone, so codes that teletype
  // would take as controls can be placed too.
  void put(int row, int column, uint8_t code, uint8_t attr) {
    const uint32_t a = 0xB8000u + static_cast<uint32_t>((row * 80 + column) * 2);
    vga.write(a, code);
    vga.write(a + 1, attr);
  }
  void print(const std::string& s) {
    for (char c : s) bios.teletype(static_cast<uint8_t>(c));
  }
  // The CRTC holds the position as a count of cells, not bytes: row 2, column 1 reads 161.
  uint16_t cursor() const { return static_cast<uint16_t>(vga.crtc(0x0E) << 8 | vga.crtc(0x0F)); }
};

TEST(BiosText, TeletypeWritesMovesTheCursorAndHandlesControls) {
  Text t;
  t.put(0, 1, ' ', 0x1E);
  // The bell draws nothing and the backspace returns to column 1, so C replaces B there. CR LF and
  // LF CR both lead to the start of the next row, which puts D at (1, 0) and E at (2, 0).
  t.print("AB\x07\bC\r\nD\n\rE");
  EXPECT_EQ(t.char_at(0, 0), 'A');
  EXPECT_EQ(t.char_at(0, 1), 'C');
  EXPECT_EQ(t.attr_at(0, 1), 0x1E);  // the cell keeps its attribute
  EXPECT_EQ(t.char_at(1, 0), 'D');
  EXPECT_EQ(t.char_at(2, 0), 'E');
  EXPECT_EQ(t.cursor(), 2 * 80 + 1);
  // From (2, 1), 79 characters fill the row and the 80th lands at (3, 0).
  t.print(std::string(80, 'x'));  // wraps to the next line
  EXPECT_EQ(t.char_at(2, 80 - 1 + 1 - 1), 'x');
  EXPECT_EQ(t.char_at(3, 0), 'x');
  EXPECT_EQ(t.cursor(), 3 * 80 + 1);
}

TEST(BiosText, TeletypeScrollsAtTheBottom) {
  Text t;
  for (int i = 0; i < 25; ++i) {
    t.print(std::string(1, static_cast<char>('a' + i)));
    // No line feed follows the 25th letter, so a to y fill rows 0 to 24 without a scroll.
    if (i < 24) t.print("\r\n");
  }
  EXPECT_EQ(t.char_at(24, 0), 'y');
  // An attribute unlike the rest shows that the scroll moves both bytes of a cell.
  t.put(24, 5, 'z', 0x4F);
  t.print("\r\n");
  EXPECT_EQ(t.char_at(0, 0), 'b');
  EXPECT_EQ(t.char_at(23, 0), 'y');
  EXPECT_EQ(t.char_at(23, 5), 'z');
  EXPECT_EQ(t.attr_at(23, 5), 0x4F);
  EXPECT_EQ(t.char_at(24, 0), ' ');
  EXPECT_EQ(t.attr_at(24, 0), 0x07);
  EXPECT_EQ(t.cursor(), 24 * 80);
}

TEST(BiosText, TeletypeDoesNothingOutsideTextMode) {
  Rig rig;
  rig.bios.set_mode(0x13);
  rig.bios.teletype('A');
  for (uint16_t o = 0; o < 64; ++o) EXPECT_EQ(rig.vga.plane_byte(0, o), 0);
}

TEST(BiosText, FontInfoGivesTheHalvesAndTheScreenMetrics) {
  Rig rig;
  struct Case {
    uint8_t mode;
    uint16_t bytes;
    uint8_t last_row;
  };
  // The last row is the number of text rows less one: 400 / 16 gives 24, 480 / 16 gives 29 and 200
  // / 8 gives 24.
  for (const Case& c : {Case{0x03, 16, 24}, Case{0x12, 16, 29}, Case{0x13, 8, 24}}) {
    rig.bios.set_mode(c.mode);
    // The metrics follow the mode; the selector changes only which glyphs are pointed to.
    for (int selector : {3, 4, 6}) {
      const pc::VideoBios::FontInfo info = rig.bios.font_info(static_cast<uint8_t>(selector));
      EXPECT_EQ(info.bytes_per_char, c.bytes);
      EXPECT_EQ(info.last_row, c.last_row);
    }
  }
  EXPECT_EQ(rig.bios.font_info(3).glyphs, pc::kFont8x8);
  // 1024 bytes are 128 glyphs of 8 rows, so this half starts at character 80h.
  EXPECT_EQ(rig.bios.font_info(4).glyphs, pc::kFont8x8 + 1024);
  EXPECT_EQ(rig.bios.font_info(6).glyphs, pc::kFont8x16);
}

TEST(BiosText, TextScanOutDrawsGlyphsFromPlane2WithTheNinthColumnRule) {
  Text t;
  t.put(0, 0, 'A', 0x1F);   // white on blue
  t.put(0, 1, 0xC4, 0x1F);  // line graphics: the ninth column repeats the eighth
  t.put(0, 2, 0xB0, 0x1F);  // not line graphics: the ninth column is background
  // The cursor stands on cell (0, 0) after the mode set and would paint over the A's lower rows.
  t.crtc(0x0A, 0x20);       // cursor off
  const Frame f = t.scan();
  ASSERT_EQ(f.width, 720);
  ASSERT_EQ(f.height, 400);
  // Attribute 1Fh is foreground 15 on background 1; the attribute palette sends 15 to DAC entry
  // 3Fh and 1 to entry 01h.
  const Rgb fg = t.dac(0x3F), bg = t.dac(0x01);
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 3; ++c) {
      const uint8_t code = t.char_at(0, c);
      const uint8_t bits = pc::kFont8x16[code * 16 + r];
      for (int x = 0; x < 8; ++x) {
        ASSERT_EQ(f.at(c * 9 + x, r), (bits & (0x80 >> x)) ? fg : bg) << c << " " << r << " " << x;
      }
      const bool ninth = code == 0xC4 && (bits & 1);
      ASSERT_EQ(f.at(c * 9 + 8, r), ninth ? fg : bg) << c << " " << r;
    }
  }
}

TEST(BiosText, CursorAndBlinkFollowTheFrameCount) {
  Text t;
  // A space has no ink, so any grey in this cell comes from the cursor.
  t.put(0, 0, ' ', 0x07);
  t.put(0, 1, 0xDB, 0x87);  // blinking full block
  const Rgb grey = t.dac(0x07), black = t.dac(0x00);
  // Time restarts from zero on each call, so the picture depends on n alone and not on earlier
  // calls.
  auto frame_at = [&](int n) {
    t.now = 0;
    for (int i = 0; i <= n; ++i) t.now = t.vga.next_vertical_sync();
    return t.scan();
  };
  const Frame on = frame_at(1);
  EXPECT_EQ(on.at(3, 13), grey);  // cursor lines 13-14 on the cursor cell (0, 0)
  EXPECT_EQ(on.at(3, 14), grey);
  EXPECT_EQ(on.at(3, 12), black);
  EXPECT_EQ(on.at(12, 5), grey);
  // The cursor turns every 8 frames and characters every 16: at frame 9 the cursor is off while
  // the block still shows, and at frame 17 the block is off.
  const Frame cursor_off = frame_at(9);
  EXPECT_EQ(cursor_off.at(3, 13), black);
  EXPECT_EQ(cursor_off.at(12, 5), grey);
  const Frame blink_off = frame_at(17);
  EXPECT_EQ(blink_off.at(12, 5), black);
}

// A screenful of text, all 256 characters and box drawings, saved for looking at; the printed
// rows must match the font cell for cell.
TEST(BiosText, PrintedTextShowsTheFontCellForCell) {
  Text t;
  t.print("Retrace text screen: ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz\r\n");
  t.print("0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~\r\n\r\n");
  for (int c = 0; c < 256; ++c) {
    // Rows 4 to 11 take 32 codes each, in every second column: 41h goes to row 6, column 6.
    t.put(4 + c / 32, (c % 32) * 2 + 4, static_cast<uint8_t>(c), 0x07);
  }
  const char* box[] = {
      "\xC9\xCD\xCD\xCB\xCD\xCD\xBB  \xDA\xC4\xC4\xC2\xC4\xC4\xBF  \xD5\xCD\xD1\xCD\xB8  "
      "\xD6\xC4\xD2\xC4\xB7  \xB0\xB1\xB2\xDB",
      "\xBA  \xBA  \xBA  \xB3  \xB3  \xB3  \xB3 \xB3 \xB3  \xBA \xBA \xBA  \xB0\xB1\xB2\xDB",
      "\xCC\xCD\xCD\xCE\xCD\xCD\xB9  \xC3\xC4\xC4\xC5\xC4\xC4\xB4  \xC6\xCD\xD8\xCD\xB5  "
      "\xC7\xC4\xD7\xC4\xB6  \xDC\xDF\xDD\xDE",
      "\xC8\xCD\xCD\xCA\xCD\xCD\xBC  \xC0\xC4\xC4\xC1\xC4\xC4\xD9  \xD4\xCD\xCF\xCD\xBE  "
      "\xD3\xC4\xD0\xC4\xBD"};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; box[r][c]; ++c) t.put(14 + r, 4 + c, static_cast<uint8_t>(box[r][c]), 0x1F);
  }
  t.crtc(0x0A, 0x20);  // cursor off
  const Frame f = t.scan();
  save_png(f, "text-mode");
  const Rgb grey = t.dac(0x07), black = t.dac(0x00);
  // Only the two teletyped rows are compared. Their codes are all below 80h, outside the line
  // graphics, so the ninth column must be background.
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 80; ++column) {
      const uint8_t code = t.char_at(row, column);
      for (int r = 0; r < 16; ++r) {
        const uint8_t bits = pc::kFont8x16[code * 16 + r];
        for (int x = 0; x < 9; ++x) {
          const bool ink = x < 8 && (bits & (0x80 >> x));
          ASSERT_EQ(f.at(column * 9 + x, row * 16 + r), ink ? grey : black)
              << "row " << row << " column " << column;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vga_test
