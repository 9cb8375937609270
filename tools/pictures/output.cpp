/*
 * Writes finished pictures as C++ array source or as PNG files. Both writers report failure on
 * stderr and return false. The source is built whole in memory before its file is opened.
 */
#include "tools/pictures/output.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "png/dac_palette.h"

namespace pictures {

namespace {

// Commas go between values only, and a line ends after every 32nd. The unsigned conversion prints
// a number where the stream would otherwise print a character.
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
    // The flip works on a copy, so the caller's picture keeps its top row first: output row 0
    // takes picture row 199.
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
  // A failed open is caught here too, since the stream stays in its failed state through the
  // write.
  if (!file) {
    std::fprintf(stderr, "pictures: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

bool write_png(const std::string& path, const Indexed& picture) {
  std::string error;
  if (png::write_indexed(path, WIDTH, HEIGHT, picture.pixels.data(),
                         png::dac_palette(picture.palette.data(), 256), error)) {
    return true;
  }
  std::fprintf(stderr, "pictures: %s\n", error.c_str());
  return false;
}

}  // namespace pictures
