#include "host/common/frame_selection.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace host {

namespace {
uint64_t number(const std::string& text, const std::string& item) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), ::isdigit)) {
    throw std::invalid_argument("bad frame number in '" + item + "'");
  }
  return std::stoull(text);
}
}  // namespace

FrameSelection FrameSelection::parse(const std::string& list, uint64_t step) {
  FrameSelection s;
  s.step_ = step;
  std::string text = list;
  std::replace(text.begin(), text.end(), ',', ' ');
  std::istringstream in(text);
  for (std::string item; in >> item;) {
    const auto dash = item.find('-');
    const uint64_t first = number(item.substr(0, dash), item);
    const uint64_t last = dash == std::string::npos ? first : number(item.substr(dash + 1), item);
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

}  // namespace host
