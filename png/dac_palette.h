#pragma once
// A palette of 6-bit VGA DAC entries as the screen shows them, for an indexed PNG.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hw/dac.h"
#include "png/png_writer.h"

namespace png {

// `dac`: 3 * `colours` components of 0 to 63, red, green, blue per entry.
inline std::vector<Colour> dac_palette(const uint8_t* dac, size_t colours) {
  std::vector<Colour> palette(colours);
  for (size_t i = 0; i < colours; ++i) {
    palette[i] = {hw::widen_dac(dac[3 * i]), hw::widen_dac(dac[3 * i + 1]),
                  hw::widen_dac(dac[3 * i + 2])};
  }
  return palette;
}

}  // namespace png
