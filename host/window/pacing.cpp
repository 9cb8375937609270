#include "host/window/pacing.h"

#include <thread>

namespace host {

namespace {
// Behind by more than this (a dragged window, a stalled host), pacing starts afresh.
constexpr auto kMaxLag = std::chrono::milliseconds(250);
}  // namespace

Pacer::Clock::time_point Pacer::wait_for(pc::Time t) {
  const auto now = Clock::now();
  const auto target = host_origin_ + std::chrono::nanoseconds((t - virtual_origin_) / 1000);
  if (!started_ || now > target + kMaxLag) {
    started_ = true;
    host_origin_ = now;
    virtual_origin_ = t;
    return now;
  }
  if (target <= now) return now;
  std::this_thread::sleep_until(target);
  return target;
}

}  // namespace host
