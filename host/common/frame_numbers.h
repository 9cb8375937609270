#pragma once
// The pieces of the host's frame scripts: lists of items and frame numbers.

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The items of a list separated by commas or white space.
std::vector<std::string> list_items(const std::string& text);

// A frame number written in decimal digits; throws std::invalid_argument naming `item`.
uint64_t parse_frame_number(const std::string& text, const std::string& item);

}  // namespace host
