#pragma once
// PNG files through libpng.

#include <cstdint>
#include <string>

namespace host {

// Writes width x height pixels of R, G, B. Returns false (with errno-style detail in
// `error`) when the file cannot be written.
bool write_rgb_png(const std::string& path, int width, int height, const uint8_t* rgb,
                   std::string& error);

}  // namespace host
