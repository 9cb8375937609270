#include "tools/pictures/output.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "hw/dac.h"

namespace pictures {

namespace {

void write_bytes(std::ostream& out, const uint8_t* data, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    out << unsigned{data[i]} << (i + 1 == count ? "" : ",");
    if (i % 32 == 31) out << '\n';
  }
}

}  // namespace

bool write_source(const std::string& path, const std::vector<NamedPicture>& pictures) {
  std::ostringstream out;
  out << "// Rendered by tools/pictures at build time; edit the renderer, not this file.\n"
         "#include \"assets/catalogue.h\"\n\nnamespace show {\n\n";
  for (const NamedPicture& p : pictures) {
    std::vector<uint8_t> rows(p.picture->pixels);
    if (p.bottom_row_first) {
      for (int y = 0; y < HEIGHT; ++y) {
        std::copy_n(p.picture->pixels.begin() + (HEIGHT - 1 - y) * WIDTH, WIDTH,
                    rows.begin() + y * WIDTH);
      }
    }
    out << "const Picture " << p.picture_name << " = {{\n";
    write_bytes(out, rows.data(), rows.size());
    out << "}};\n\nconst Palette " << p.palette_name << " = {{\n";
    write_bytes(out, p.picture->palette.data(), p.picture->palette.size());
    out << "}};\n\n";
  }
  out << "}  // namespace show\n";
  std::ofstream file(path, std::ios::binary);
  file << out.str();
  if (!file) {
    std::fprintf(stderr, "pictures: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

bool write_png(const std::string& path, const Indexed& picture) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "pictures: cannot write %s\n", path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::fprintf(stderr, "pictures: cannot encode %s\n", path.c_str());
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, WIDTH, HEIGHT, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  for (int i = 0; i < 256; ++i) {
    auto widen = [](uint8_t v) { return static_cast<png_byte>(hw::widen_dac(v)); };
    colours[i] = {widen(picture.palette[i * 3]), widen(picture.palette[i * 3 + 1]),
                  widen(picture.palette[i * 3 + 2])};
  }
  png_set_PLTE(png, info, colours, 256);
  png_write_info(png, info);
  for (int y = 0; y < HEIGHT; ++y) {
    png_write_row(png, picture.pixels.data() + static_cast<size_t>(y) * WIDTH);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  const bool ok = std::fclose(file) == 0;
  if (!ok) std::fprintf(stderr, "pictures: cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace pictures
