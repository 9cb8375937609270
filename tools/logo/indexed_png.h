#pragma once
// Writes an 8-bit indexed PNG with its palette (6-bit DAC components widened as the DAC does).

#include <cstdint>
#include <string>
#include <vector>

namespace logo_tool {

// `pixels`: width * height palette indices, top row first; `dac`: 3 * `colours` components of
// 0 to 63. Returns an empty string on success, else a one-line error.
std::string write_indexed_png(const std::string& path, int width, int height,
                              const std::vector<uint8_t>& pixels, const uint8_t* dac, int colours);

}  // namespace logo_tool
