#include "tools/text/text_exports.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "hw/dac.h"

namespace text_tool {

namespace {
constexpr int SHEET_COLUMNS = 16;
}

void write_font_png(const std::string& path, const std::vector<Glyph>& glyphs) {
  const int rows = static_cast<int>((glyphs.size() + SHEET_COLUMNS - 1) / SHEET_COLUMNS);
  const int width = SHEET_COLUMNS * GLYPH_SIZE;
  const int height = rows * GLYPH_SIZE;
  std::vector<uint8_t> pixels(size_t(width) * height, 0);
  for (size_t k = 0; k < glyphs.size(); ++k) {
    const int left = static_cast<int>(k % SHEET_COLUMNS) * GLYPH_SIZE;
    const int top = static_cast<int>(k / SHEET_COLUMNS) * GLYPH_SIZE;
    for (int y = 0; y < GLYPH_SIZE; ++y) {
      for (int x = 0; x < GLYPH_SIZE; ++x) {
        if (glyphs[k].pixels[y][x]) pixels[size_t(top + y) * width + left + x] = 1;
      }
    }
  }

  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw SourceError(path + ": cannot write");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw SourceError(path + ": PNG encoding failed");
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The writer's two DAC entries, 6-bit (0, 0, 0) and (63, 0, 32), as the screen shows them.
  png_color palette[2] = {{0, 0, 0}, {hw::widen_dac(63), 0, hw::widen_dac(32)}};
  png_set_PLTE(png, info, palette, 2);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, &pixels[size_t(y) * width]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

void write_pages_text(const std::string& path, const std::vector<std::vector<uint8_t>>& pages) {
  std::ofstream out(path, std::ios::binary);
  for (const auto& page : pages) {
    for (uint8_t code : page) {
      switch (code) {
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
  if (!out) throw SourceError(path + ": cannot write");
}

}  // namespace text_tool
