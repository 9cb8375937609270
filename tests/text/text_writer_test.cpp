// The end-text writer on a fresh machine: glyph table, typesetting, the unrolling band, and
// the page loop with Space, Esc and the last page.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "assets/text.h"
#include "platform/platform.h"
#include "scenes/text/text_writer.h"
#include "tests/support/fresh_machine.h"

namespace {

using namespace show;

constexpr uint8_t kEsc = platform::SCAN_ESC;
constexpr uint8_t kSpace = platform::SCAN_SPACE;

// Port 60h played from a script: a key is down from one frame up to, not including, another;
// after it the port shows its release code, as the keyboard would.
class ScriptedKeys : public pc::PortDevice {
 public:
  struct Press {
    uint64_t from;
    uint64_t to;
    uint8_t code;
  };
  ScriptedKeys(pc::Machine& machine, std::vector<Press> presses)
      : machine_(machine), presses_(std::move(presses)) {
    machine.bus().attach(0x60, 1, this);
  }
  uint8_t in8(uint16_t) override {
    const uint64_t frame = machine_.frame_count();
    uint8_t code = 0;
    for (const Press& p : presses_) {
      if (frame >= p.to) code = static_cast<uint8_t>(p.code | 0x80);
      if (frame >= p.from && frame < p.to) code = p.code;
    }
    return code;
  }
  void out8(uint16_t, uint8_t) override {}

 private:
  pc::Machine& machine_;
  std::vector<Press> presses_;
};

constexpr uint64_t kForever = ~uint64_t{0};

class TextWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    text_writer = {};
    text_bitmap = {};
    glyph_table = {};
  }
  uint8_t screen(int row, int byte, int plane = 0) {
    return fresh_.machine().vga().plane_byte(plane, static_cast<uint16_t>(row * 80 + byte));
  }
  // True when screen row `row` of plane 0 holds bitmap row `bitmap_row` of `bitmap`.
  bool row_shows(int row, int bitmap_row, const TextBitmap& bitmap = text_bitmap) {
    for (int i = 0; i < 80; ++i) {
      if (screen(row, i) != bitmap[bitmap_row * 80 + i]) return false;
    }
    return true;
  }
  bool planes_above_zero_blank() {
    for (int plane = 1; plane < 4; ++plane) {
      for (int offset = 0; offset < 480 * 80; ++offset) {
        if (fresh_.machine().vga().plane_byte(plane, static_cast<uint16_t>(offset))) return false;
      }
    }
    return true;
  }
  // Runs the scene; returns the frames it took.
  uint64_t run_scene() {
    const uint64_t before = fresh_.machine().frame_count();
    run_text_writer_scene();
    return fresh_.machine().frame_count() - before;
  }
  uint64_t now() { return fresh_.machine().frame_count(); }

  testing_support::FreshMachine fresh_;
};

TEST_F(TextWriter, GlyphTableFollowsTheCharacterMap) {
  build_glyph_table();
  EXPECT_EQ(glyph_table['A'], &FONT_GLYPHS[0]);
  EXPECT_EQ(glyph_table['Z'], &FONT_GLYPHS[25 * 32]);
  EXPECT_EQ(glyph_table[0x8F], &FONT_GLYPHS[26 * 32]);
  EXPECT_EQ(glyph_table[0x99], &FONT_GLYPHS[28 * 32]);
  EXPECT_EQ(glyph_table['.'], &FONT_GLYPHS[29 * 32]);
  EXPECT_EQ(glyph_table['1'], &FONT_GLYPHS[41 * 32]);
  EXPECT_EQ(glyph_table['0'], &FONT_GLYPHS[50 * 32]);
  EXPECT_EQ(glyph_table[' '], &FONT_GLYPHS[52 * 32]);
  int listed = 0;
  for (const uint8_t* glyph : glyph_table) listed += glyph != nullptr;
  EXPECT_EQ(listed, 53);
  EXPECT_EQ(glyph_table['a'], nullptr);
  EXPECT_EQ(glyph_table[0x0D], nullptr);
  EXPECT_EQ(glyph_table[0xFF], nullptr);  // the map's end is no glyph
}

TEST_F(TextWriter, DrawGlyphStoresEachRowsSecondByteFirst) {
  std::array<uint8_t, 32> glyph{};
  for (int y = 0; y < 16; ++y) {
    glyph[2 * y] = static_cast<uint8_t>(0x10 + y);      // pixels 8 to 15
    glyph[2 * y + 1] = static_cast<uint8_t>(0xA0 + y);  // pixels 0 to 7
  }
  glyph_table['X'] = glyph.data();
  std::fill(text_bitmap.begin(), text_bitmap.end(), uint8_t{0x55});
  draw_glyph('X', 3, 2);
  const size_t cell = 2 * 1280 + 3 * 2;
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(text_bitmap[cell + y * 80], 0xA0 + y) << "row " << y;
    EXPECT_EQ(text_bitmap[cell + y * 80 + 1], 0x10 + y) << "row " << y;
    EXPECT_EQ(text_bitmap[cell + y * 80 - 1], 0x55);  // neighbours untouched
    EXPECT_EQ(text_bitmap[cell + y * 80 + 2], 0x55);
  }
  EXPECT_EQ(text_bitmap[cell - 80], 0x55);
  EXPECT_EQ(text_bitmap[cell + 16 * 80], 0x55);

  // The font's letter I, row 1 "...#########....": pixels 3 to 11.
  build_glyph_table();
  draw_glyph('I', 0, 0);
  EXPECT_EQ(text_bitmap[80], 0x1F);
  EXPECT_EQ(text_bitmap[81], 0xF0);
}

TEST_F(TextWriter, TypesetsCarriageReturnLineFeedAndPageEnd) {
  // Each glyph row names its glyph, so a cell shows which glyph was drawn there.
  std::array<std::array<uint8_t, 32>, 3> glyphs{};
  const uint8_t codes[3] = {'A', 'B', 'C'};
  for (int g = 0; g < 3; ++g) {
    glyphs[g].fill(static_cast<uint8_t>(0xC0 + g));
    glyph_table[codes[g]] = glyphs[g].data();
  }
  // Line feed alone keeps the column; carriage return alone keeps the line; nothing after FFh.
  const uint8_t page[] = {'A', 'B', 0x0A, 'C', 0x0D, 0x0A, 0x0A, 'B', 0x0D, 'A', 0xFF, 'C'};
  typeset_page(page);
  auto cell = [](int column, int line) { return text_bitmap[line * 1280 + column * 2 + 80 * 7]; };
  EXPECT_EQ(cell(0, 0), 0xC0);
  EXPECT_EQ(cell(1, 0), 0xC1);
  EXPECT_EQ(cell(2, 1), 0xC2);
  EXPECT_EQ(cell(0, 3), 0xC0);  // A replaced the B typeset at (0, 3)
  EXPECT_EQ(cell(0, 1), 0);
  EXPECT_EQ(cell(1, 3), 0);  // the C after FFh is never drawn
  EXPECT_EQ(text_writer.cursor_column, 1);
  EXPECT_EQ(text_writer.cursor_line, 3);
  const size_t drawn =
      std::count_if(text_bitmap.begin(), text_bitmap.end(), [](uint8_t b) { return b != 0; });
  EXPECT_EQ(drawn, 4u * 32u);  // four glyphs of 32 bytes, nothing else
}

TEST_F(TextWriter, UnrollingCopiesTheBandIntoPlaneZero) {
  platform::set_video_mode(0x12);
  // Every bitmap row different from every other.
  for (int row = 0; row < 800; ++row) {
    for (int i = 0; i < 80; ++i) {
      text_bitmap[row * 80 + i] = static_cast<uint8_t>(i == 0 ? row : i == 1 ? row >> 8 : row + i);
    }
  }
  fresh_.machine().vga().set_plane_byte(0, 479 * 80, 0x5A);
  const uint64_t before = now();
  EXPECT_FALSE(roll_in_page());
  EXPECT_EQ(now() - before, 480u);
  EXPECT_EQ(text_writer.band_top, 440);
  EXPECT_EQ(fresh_.machine().vga().sequencer(0x02) & 0x0F, 0x01);
  // Rows 0 to 439 stand in place; under the last band top the band shows rows 515 to 482.
  for (int row = 0; row <= 439; ++row) EXPECT_TRUE(row_shows(row, row)) << "row " << row;
  for (int j = 1; j < 40; ++j) {
    EXPECT_TRUE(row_shows(439 + j, 439 + ROLL_ROW_OFFSETS[j] / 80)) << "band row " << j;
  }
  EXPECT_TRUE(row_shows(440, 515));
  EXPECT_TRUE(row_shows(478, 482));
  EXPECT_EQ(screen(479, 0), 0x5A);  // row 479 is never written
  EXPECT_TRUE(planes_above_zero_blank());
}

TEST_F(TextWriter, RollRowOffsetsAndPalette) {
  const int rows[40] = {0,  76, 74, 73, 72, 71, 70, 69, 68, 68, 67, 66, 65, 65,
                        64, 63, 63, 62, 61, 61, 60, 60, 59, 58, 58, 57, 56, 56,
                        55, 54, 53, 53, 52, 51, 50, 49, 48, 47, 45, 43};
  for (int j = 0; j < 40; ++j) EXPECT_EQ(ROLL_ROW_OFFSETS[j], rows[j] * 80) << "band row " << j;
  for (size_t i = 0; i < 768; ++i) {
    const uint8_t expected = i == 3 ? 63 : i == 5 ? 32 : 0;
    EXPECT_EQ(TEXT_PALETTE[i], expected) << "component " << i;
  }
}

TEST_F(TextWriter, EscAtTheStartLeavesANearlyBlackScreen) {
  ScriptedKeys keys(fresh_.machine(), {{0, kForever, kEsc}});
  EXPECT_EQ(run_scene(), 5u + 1u);  // five frames of wait, one frame of unrolling
  EXPECT_EQ(text_writer.page_index, 1);
  for (int row = 0; row < 480; ++row) ASSERT_EQ(screen(row, 40), 0) << "row " << row;
  EXPECT_EQ(fresh_.machine().vga().dac_entry(1), (std::array<uint8_t, 3>{63, 0, 32}));
}

TEST_F(TextWriter, EscDuringAnUnrollingEndsTheScene) {
  const uint64_t start = now();
  // Space during the unrolling is not looked at; Esc at frame 200 of the first page is.
  ScriptedKeys keys(fresh_.machine(),
                    {{start + 20, start + 30, kSpace}, {start + 5 + 200, kForever, kEsc}});
  EXPECT_EQ(run_scene(), 5u + 200u);
  EXPECT_EQ(text_writer.page_index, 1);
  EXPECT_EQ(text_writer.band_top, -40 + 200);
  // The first page down to the band's top, then the band, then the black of the mode set.
  for (int row = 0; row < 160; ++row) ASSERT_TRUE(row_shows(row, row)) << "row " << row;
  for (int j = 1; j < 40; ++j) ASSERT_TRUE(row_shows(159 + j, 159 + ROLL_ROW_OFFSETS[j] / 80));
  for (int row = 199; row < 480; ++row) ASSERT_EQ(screen(row, 40), 0) << "row " << row;
}

// Keeps the last frame scanned out.
class LastFrame : public pc::FrameSink {
 public:
  void on_frame(const pc::Frame& frame) override {
    width = frame.width;
    height = frame.height;
    rgb.assign(frame.rgb, frame.rgb + size_t(frame.width) * frame.height * 3);
  }
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

TEST_F(TextWriter, TheScreenShowsOneMagentaOnBlack) {
  const uint64_t start = now();
  ScriptedKeys keys(fresh_.machine(), {{start + 5 + 300, kForever, kEsc}});
  LastFrame frame;
  fresh_.machine().set_frame_sink(&frame);
  run_scene();
  fresh_.machine().set_frame_sink(nullptr);
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  std::vector<std::array<uint8_t, 3>> colours;
  size_t ink = 0;
  for (size_t i = 0; i < frame.rgb.size(); i += 3) {
    const std::array<uint8_t, 3> c = {frame.rgb[i], frame.rgb[i + 1], frame.rgb[i + 2]};
    if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    ink += c != std::array<uint8_t, 3>{0, 0, 0};
  }
  ASSERT_EQ(colours.size(), 2u);
  const auto magenta = colours[0] == std::array<uint8_t, 3>{0, 0, 0} ? colours[1] : colours[0];
  EXPECT_EQ(magenta[1], 0);
  EXPECT_GT(magenta[0], magenta[2]);
  EXPECT_GT(magenta[2], 0);
  EXPECT_GT(ink, 5000u);  // the first page's title and lines stand on the screen
}

TEST_F(TextWriter, EscDuringAHoldIsSeenOnlyWhenTheNextPageRolls) {
  const uint64_t start = now();
  ScriptedKeys keys(fresh_.machine(), {{start + 5 + 480 + 10, kForever, kEsc}});
  EXPECT_EQ(run_scene(), 5u + 480u + 600u + 1u);
  EXPECT_EQ(text_writer.page_index, 2);
}

TEST_F(TextWriter, SpaceHeldThroughAnUnrollingEndsTheHoldAtItsFirstFrame) {
  const uint64_t start = now();
  // Space goes down late in the first unrolling and comes up early in the second; Esc later
  // ends the second unrolling.
  ScriptedKeys keys(fresh_.machine(), {{start + 5 + 470, start + 5 + 490, kSpace},
                                       {start + 5 + 481 + 100, kForever, kEsc}});
  EXPECT_EQ(run_scene(), 5u + 480u + 1u + 100u);
  EXPECT_EQ(text_writer.page_index, 2);
  EXPECT_EQ(text_writer.band_top, -40 + 100);  // the second page rolled for 100 frames
}

TEST_F(TextWriter, LastPageStaysOnScreenAfterEveryHold) {
  // What the last page looks like, typeset on its own.
  build_glyph_table();
  typeset_page(&TEXT_PAGES[TEXT_PAGE_TABLE[TEXT_PAGE_COUNT - 1]]);
  const TextBitmap last_page = text_bitmap;
  text_bitmap = {};
  glyph_table = {};

  EXPECT_EQ(run_scene(), 5u + 13u * (480u + 600u));  // no key: every hold runs out
  EXPECT_EQ(text_writer.page_index, 14);
  EXPECT_EQ(text_writer.hold_counter, 0);
  EXPECT_TRUE(std::all_of(text_bitmap.begin(), text_bitmap.end(), [](uint8_t b) { return !b; }));
  for (int row = 0; row <= 439; ++row) ASSERT_TRUE(row_shows(row, row, last_page)) << row;
  for (int row = 440; row < 480; ++row) {
    for (int i = 0; i < 80; ++i) ASSERT_EQ(screen(row, i), 0) << "row " << row;
  }
  EXPECT_TRUE(planes_above_zero_blank());
}

TEST_F(TextWriter, SpaceHeldShortensEveryHoldToOneFrame) {
  ScriptedKeys keys(fresh_.machine(), {{0, kForever, kSpace}});
  EXPECT_EQ(run_scene(), 5u + 13u * (480u + 1u));
  EXPECT_EQ(text_writer.page_index, 14);
}

}  // namespace
