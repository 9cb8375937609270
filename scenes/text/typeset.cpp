// Typesetting: the glyph table and pages drawn into the off-screen bitmap.
#include "assets/text.h"
#include "scenes/text/text_writer.h"

namespace show {

namespace {
// Work in instructions as the DOS build runs it (see cpu_work): a glyph's 16 rows of two
// bytes; any page byte's test.
constexpr uint32_t kGlyphWork = 16 * 6 + 10;
constexpr uint32_t kPageByteWork = 8;
}  // namespace

void build_glyph_table() {
  for (size_t k = 0; FONT_CHAR_MAP[k] != FONT_MAP_END; ++k) {
    glyph_table[FONT_CHAR_MAP[k]] = &FONT_GLYPHS[k * FONT_GLYPH_BYTES];
  }
}

void draw_glyph(uint8_t code, uint16_t column, uint16_t line) {
  const uint8_t* glyph = glyph_table[code];
  // The pages use only codes with a glyph; any other leaves its cell as it was.
  if (glyph == nullptr) return;
  platform::cpu_work(kGlyphWork);
  size_t cell = size_t{line} * TEXT_LINE_BYTES + size_t{column} * TEXT_CELL_BYTES;
  for (int y = 0; y < 16; ++y, cell += TEXT_ROW_BYTES, glyph += 2) {
    // A glyph row is a little-endian word whose bit 15 is the leftmost pixel: its second
    // byte holds pixels 0 to 7.
    text_bitmap[cell] = glyph[1];
    text_bitmap[cell + 1] = glyph[0];
  }
}

void typeset_page(const uint8_t* page) {
  text_writer.cursor_column = 0;
  text_writer.cursor_line = 0;
  for (; *page != PAGE_END; ++page) {
    platform::cpu_work(kPageByteWork);
    if (*page == PAGE_CARRIAGE_RETURN) {
      text_writer.cursor_column = 0;
    } else if (*page == PAGE_LINE_FEED) {
      ++text_writer.cursor_line;
    } else {
      draw_glyph(*page, text_writer.cursor_column, text_writer.cursor_line);
      ++text_writer.cursor_column;
    }
  }
}

}  // namespace show
