#pragma once
// The logo as RIX3 bytes, and the C++ source that embeds them in the show as LOGO_IMAGE.

#include <cstdint>
#include <string>
#include <vector>

namespace logo_tool {

// 8878 bytes: "RIX3", width and height 90, palette type AFh, storage type 00h, the 768-byte
// palette, the 8100 pixels.
std::vector<uint8_t> rix3_bytes(const std::vector<uint8_t>& palette768,
                                const std::vector<uint8_t>& pixels);

// Returns an empty string on success, else a one-line error.
std::string write_rix3_source(const std::string& path, const std::vector<uint8_t>& image);

}  // namespace logo_tool
