#pragma once
// Colour reduction to a VGA palette: median cut over the rendered colours, refined by k-means,
// then serpentine Floyd-Steinberg error diffusion onto the palette's 6-bit colours.

#include <array>
#include <cstdint>
#include <vector>

#include "tools/pictures/image.h"

namespace pictures {

struct Indexed {
  std::vector<uint8_t> pixels;         // WIDTH * HEIGHT indices, top row first
  std::array<uint8_t, 768> palette{};  // 0 to 63 per component
  int colours_used = 0;                // distinct indices in `pixels`
};

// Reduces `image` to `colours` palette entries, entry 0 being black; the pixels use indices
// 0 to colours - 1 only and the other entries stay black. `noise` is the amplitude, in DAC
// steps, of the dither noise added before each pixel is matched.
Indexed quantise(const Image& image, int colours, double noise);

}  // namespace pictures
