/*
 * Builds a palette from `colours` DAC entries, hands it with the pixels to the PNG writer, and
 * turns a false result into the error text.
 */
#include "tools/logo/indexed_png.h"

#include "png/dac_palette.h"

namespace logo_tool {

std::string write_indexed_png(const std::string& path, int width, int height,
                              const std::vector<uint8_t>& pixels, const uint8_t* dac, int colours) {
  std::string error;
  if (!png::write_indexed(path, width, height, pixels.data(),
                          png::dac_palette(dac, static_cast<size_t>(colours)), error)) {
    return error;
  }
  return {};
}

}  // namespace logo_tool
