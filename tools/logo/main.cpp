// logo_generator <output .cpp> <logo.png>: draws the logo, writes the source that embeds it as
// a RIX3 image and the indexed PNG for other tools.
#include <cstdio>
#include <string>

#include "assets/logo.h"
#include "tools/logo/indexed_png.h"
#include "tools/logo/logo_art.h"
#include "tools/logo/rix3_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <output.cpp> <logo.png>\n", argv[0]);
    return 2;
  }
  const logo_tool::LogoArt art = logo_tool::draw_logo();
  const std::vector<uint8_t> image = logo_tool::rix3_bytes(art.palette, art.pixels);
  if (image.size() != show::LOGO_IMAGE_BYTES) {
    std::fprintf(stderr, "logo_generator: image is %zu bytes, expected %zu\n", image.size(),
                 show::LOGO_IMAGE_BYTES);
    return 1;
  }
  std::string error = logo_tool::write_rix3_source(argv[1], image);
  if (error.empty()) {
    error = logo_tool::write_indexed_png(argv[2], show::LOGO_WIDTH, show::LOGO_HEIGHT, art.pixels,
                                         art.palette.data(), show::LOGO_COLOURS);
  }
  if (!error.empty()) {
    std::fprintf(stderr, "logo_generator: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
