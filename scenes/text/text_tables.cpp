// The writer's constant tables and its state.
#include "scenes/text/text_writer.h"

namespace show {

namespace {

// The band's rows, in bitmap rows below its top: row 0 shows itself, the rows beneath it show
// the text 76 down to 43 rows further on, in falling order, so the page ahead of the edge
// appears mirrored and squeezed, as if curling off a roll.
constexpr std::array<uint16_t, ROLL_BAND_ROWS> ROLL_ROWS = {
    0,  76, 74, 73, 72, 71, 70, 69, 68, 68, 67, 66, 65, 65, 64, 63, 63, 62, 61, 61,
    60, 60, 59, 58, 58, 57, 56, 56, 55, 54, 53, 53, 52, 51, 50, 49, 48, 47, 45, 43};

constexpr std::array<uint16_t, ROLL_BAND_ROWS> in_bytes(std::array<uint16_t, ROLL_BAND_ROWS> rows) {
  for (uint16_t& r : rows) r = static_cast<uint16_t>(r * TEXT_ROW_BYTES);
  return rows;
}

constexpr Palette text_palette() {
  Palette p{};
  p[3] = 0x3F;  // entry 1: red
  p[4] = 0x00;  //          green
  p[5] = 0x20;  //          blue
  return p;
}

}  // namespace

const std::array<uint16_t, ROLL_BAND_ROWS> ROLL_ROW_OFFSETS = in_bytes(ROLL_ROWS);
const Palette TEXT_PALETTE = text_palette();

TextBitmap text_bitmap{};
GlyphTable glyph_table{};
TextWriterState text_writer{};

}  // namespace show
