#pragma once
// Which frames to write as pictures: a list of numbers and ranges ("0,100,200-300", ranges
// inclusive) or every N-th frame.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace host {

class FrameSelection {
 public:
  FrameSelection() = default;
  // Throws std::invalid_argument naming the bad item.
  static FrameSelection parse(const std::string& list, uint64_t step);

  bool contains(uint64_t frame) const;
  bool empty() const { return ranges_.empty() && step_ == 0; }
  // The lowest frame selected; only meaningful when not empty.
  uint64_t first() const;

 private:
  std::vector<std::pair<uint64_t, uint64_t>> ranges_;
  uint64_t step_ = 0;
};

}  // namespace host
