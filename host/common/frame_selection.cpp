/*
 * Parses a frame list into inclusive ranges and answers whether a frame falls in one of them or on
 * a multiple of the step. Ranges may overlap and stay in the order given.
 */
#include "host/common/frame_selection.h"

#include "host/common/frame_numbers.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace host {

FrameSelection FrameSelection::parse(const std::string& list, uint64_t step) {
  FrameSelection s;
  s.step_ = step;
  for (const std::string& item : list_items(list)) {
    const auto dash = item.find('-');
    // Without a dash, substr takes the whole item, so "100" becomes the range 100 to 100. "-5"
    // fails here on the empty text before its dash.
    const uint64_t first = parse_frame_number(item.substr(0, dash), item);
    const uint64_t last =
        dash == std::string::npos ? first : parse_frame_number(item.substr(dash + 1), item);
    if (last < first) throw std::invalid_argument("frame range '" + item + "' runs backwards");
    s.ranges_.emplace_back(first, last);
  }
  return s;
}

bool FrameSelection::contains(uint64_t frame) const {
  if (step_ != 0 && frame % step_ == 0) return true;
  return std::any_of(ranges_.begin(), ranges_.end(),
                     [&](const auto& r) { return frame >= r.first && frame <= r.second; });
}

uint64_t FrameSelection::first() const {
  // Frame 0 is a multiple of every step.
  if (step_ != 0) return 0;
  uint64_t lowest = UINT64_MAX;
  for (const auto& r : ranges_) lowest = std::min(lowest, r.first);
  return lowest;
}

}  // namespace host
