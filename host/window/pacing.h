#pragma once
// Keeps the show on the host's clock: the frame of virtual time t is shown at host time
// origin + (t - virtual origin), the origins taken at the first frame.

#include <chrono>

#include "pc/clock.h"

namespace host {

class Pacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Sleeps until the host moment of virtual time `t`, and returns that moment.
  Clock::time_point wait_for(pc::Time t);

 private:
  bool started_ = false;
  Clock::time_point host_origin_{};
  pc::Time virtual_origin_ = 0;
};

}  // namespace host
