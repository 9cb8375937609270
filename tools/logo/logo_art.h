#pragma once
// The logo's drawing: a ringed, slanted "R" on a night-blue field crossed by a beam of light.

#include <cstdint>
#include <vector>

namespace logo_tool {

struct LogoArt {
  std::vector<uint8_t> palette;  // 768 bytes, entries 0 to 34 used, the rest black
  std::vector<uint8_t> pixels;   // 90 x 90 palette indices, top row first
};

LogoArt draw_logo();

}  // namespace logo_tool
