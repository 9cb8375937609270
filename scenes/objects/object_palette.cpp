#include "scenes/objects/object_scene.h"

namespace show {

// Entry 191 holds red 64; the DAC keeps six bits of it and shows red 0.
const Palette OBJECT_PALETTE = [] {
  Palette palette{};
  for (int i = 0; i < 192; ++i) {
    palette[3 * i] = static_cast<uint8_t>((i + 1) / 3);
    palette[3 * i + 2] = static_cast<uint8_t>((i + 2) / 6);
  }
  for (int i = 192; i < 256; ++i) palette[3 * i + 2] = static_cast<uint8_t>(i - 192);
  return palette;
}();

}  // namespace show
