/*
 * Splits script text into items and turns digits into frame numbers, refusing everything else.
 */
#include "host/common/frame_numbers.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace host {

std::vector<std::string> list_items(const std::string& text) {
  std::string spaced = text;
  std::replace(spaced.begin(), spaced.end(), ',', ' ');
  std::istringstream in(spaced);
  std::vector<std::string> items;
  // Extraction skips runs of blanks, so "1,,2" gives two items and an empty text none.
  for (std::string item; in >> item;) items.push_back(item);
  return items;
}

uint64_t parse_frame_number(const std::string& text, const std::string& item) {
  const bool digits =
      !text.empty() && text.size() <= 18 && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      });
  if (!digits) throw std::invalid_argument("bad frame number in '" + item + "'");
  return std::stoull(text);
}

}  // namespace host
