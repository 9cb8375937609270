#pragma once
// The end-text writer: thirteen pages in 640 x 480, each typeset with a 16 x 16 font into an
// off-screen bitmap and unrolled down the screen by a 40-row band, then held until Space or
// for 600 frames. Esc during an unrolling ends the scene.

#include <array>
#include <cstddef>
#include <cstdint>

#include "show_base/shared.h"

namespace show {

inline constexpr uint16_t ROLL_FRAMES = 480;
inline constexpr uint16_t ROLL_BAND_ROWS = 40;
inline constexpr uint16_t PAGE_HOLD_FRAMES = 600;
inline constexpr int16_t ROLL_BAND_START = -40;  // screen row of the band's top at the start
inline constexpr uint16_t TEXT_ROW_BYTES = 80;   // 640 pixels, one bit each
inline constexpr uint16_t TEXT_SCREEN_ROWS = 480;
inline constexpr uint16_t TEXT_CELL_BYTES = 2;     // a cell is 16 pixels across
inline constexpr uint16_t TEXT_LINE_BYTES = 1280;  // a line of text is 16 rows
inline constexpr uint8_t TEXT_VIDEO_MODE = 0x12;
inline constexpr uint8_t TEXT_PLANE_MASK = 0x01;  // the writer draws into plane 0 only

// Per band row j, the distance in bitmap rows from the band's top to the row it shows, as a
// byte offset (rows x 80).
extern const std::array<uint16_t, ROLL_BAND_ROWS> ROLL_ROW_OFFSETS;
// Entry 0 black, entry 1 magenta (63, 0, 32), all others black.
extern const Palette TEXT_PALETTE;

// The page being typeset: 640 x 800 pixels, one bit a pixel, bit 7 of a byte leftmost.
using TextBitmap = std::array<uint8_t, 64000>;
extern TextBitmap text_bitmap;

// Each character code's glyph in FONT_GLYPHS, or none.
using GlyphTable = std::array<const uint8_t*, 256>;
extern GlyphTable glyph_table;

struct TextWriterState {
  uint16_t page_index = 0;  // next entry of TEXT_PAGE_TABLE
  uint16_t cursor_column = 0;
  uint16_t cursor_line = 0;
  int16_t band_top = 0;  // screen row of band row 0
  uint16_t hold_counter = 0;
};
extern TextWriterState text_writer;

static_assert(sizeof(ROLL_ROW_OFFSETS) == 80);
static_assert(sizeof(TEXT_PALETTE) == 768);
static_assert(sizeof(TextBitmap) == 64000);

void run_text_writer_scene();
void build_glyph_table();
// Typesets one TextPage (0Dh, 0Ah, character codes, ended by FFh) into text_bitmap.
void typeset_page(const uint8_t* page);
void draw_glyph(uint8_t code, uint16_t column, uint16_t line);
// Unrolls text_bitmap onto the screen over 480 frames; true when Esc ended it.
bool roll_in_page();

}  // namespace show
