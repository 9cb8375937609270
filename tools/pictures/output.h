#pragma once
// Writing the pictures out: the C++ source that embeds them, and indexed PNG files.

#include <string>
#include <vector>

#include "tools/pictures/quantise.h"

namespace pictures {

struct NamedPicture {
  std::string picture_name;  // PICTURE_ONE, ...
  std::string palette_name;  // PALETTE_ONE, ...
  const Indexed* picture = nullptr;
  bool bottom_row_first = false;
};

// Writes the embedded-asset source; returns false (with a message on stderr) on failure.
bool write_source(const std::string& path, const std::vector<NamedPicture>& pictures);

// Writes an 8-bit indexed PNG, top row first, the 6-bit palette widened as the DAC does.
bool write_png(const std::string& path, const Indexed& picture);

}  // namespace pictures
