/*
 * Writes the font and the pages in forms that can be viewed: a PNG sheet of glyphs and a UTF-8
 * text file. The text export undoes the page encoding's control codes and accented capitals, but
 * keeps the centring spaces. Both report failure by throwing SourceError.
 */
#include "tools/text/text_exports.h"

#include <fstream>

#include "png/dac_palette.h"

namespace text_tool {

namespace {
constexpr int SHEET_COLUMNS = 16;
}

void write_font_png(const std::string& path, const std::vector<Glyph>& glyphs) {
  // Rounds up so that a part-filled last row is kept: 53 glyphs need (53 + 15) / 16 = 4 rows.
  const int rows = static_cast<int>((glyphs.size() + SHEET_COLUMNS - 1) / SHEET_COLUMNS);
  const int width = SHEET_COLUMNS * GLYPH_SIZE;
  const int height = rows * GLYPH_SIZE;
  std::vector<uint8_t> pixels(size_t(width) * height, 0);
  for (size_t k = 0; k < glyphs.size(); ++k) {
    // Glyph 17 goes to column 1 of row 1, so its left and top are both 16.
    const int left = static_cast<int>(k % SHEET_COLUMNS) * GLYPH_SIZE;
    const int top = static_cast<int>(k / SHEET_COLUMNS) * GLYPH_SIZE;
    for (int y = 0; y < GLYPH_SIZE; ++y) {
      for (int x = 0; x < GLYPH_SIZE; ++x) {
        if (glyphs[k].pixels[y][x]) pixels[size_t(top + y) * width + left + x] = 1;
      }
    }
  }

  // The writer's two DAC entries, 6-bit (0, 0, 0) and (63, 0, 32).
  const uint8_t dac[6] = {0, 0, 0, 63, 0, 32};
  std::string error;
  if (!png::write_indexed(path, width, height, pixels.data(), png::dac_palette(dac, 2), error)) {
    throw SourceError(error);
  }
}

void write_pages_text(const std::string& path, const std::vector<std::vector<uint8_t>>& pages) {
  // Binary mode keeps '\n' a single byte on every platform.
  std::ofstream out(path, std::ios::binary);
  for (const auto& page : pages) {
    for (uint8_t code : page) {
      switch (code) {
        // Dropped, because the line feed that follows ends the line by itself.
        case CARRIAGE_RETURN:
          break;
        case LINE_FEED:
          out << '\n';
          break;
        case PAGE_END:
          out << "\f\n";
          break;
        case 0x8F:
          out << "\xC3\x85";
          break;
        case 0x8E:
          out << "\xC3\x84";
          break;
        case 0x99:
          out << "\xC3\x96";
          break;
        default:
          out << static_cast<char>(code);
      }
    }
  }
  // A failed open leaves the stream in a failed state through all later output, so this one test
  // reports it.
  if (!out) throw SourceError(path + ": cannot write");
}

}  // namespace text_tool
