#pragma once
// Which frames the window draws: a picture only when it differs from the one on screen, and at
// most one in each refresh period of the host's display. A picture held back by the second rule
// is drawn by the first frame of a later period, which shows that picture or a newer one.

#include <chrono>
#include <cstdint>

#include "pc/frame.h"

namespace host {

class PresentSchedule {
 public:
  using Clock = std::chrono::steady_clock;

  explicit PresentSchedule(std::chrono::nanoseconds refresh_period)
      : refresh_period_(refresh_period) {}

  // Whether `frame`, at host time `now`, is to be drawn; when it is, it counts as shown.
  bool due(const pc::Frame& frame, Clock::time_point now);
  // The window lost its picture (exposed, resized, made full screen): draw the next frame.
  void redraw() { redraw_ = true; }

 private:
  std::chrono::nanoseconds refresh_period_;
  bool started_ = false;
  Clock::time_point origin_{};
  int64_t last_period_ = -1;  // the refresh period of the last picture drawn
  // The picture the machine shows now and the one on screen: their hashes, or once the machine
  // marks repeated frames, a count of its changes.
  uint64_t latest_hash_ = 0;
  uint64_t shown_hash_ = 0;
  bool marks_repeats_ = false;
  bool redraw_ = true;
};

}  // namespace host
