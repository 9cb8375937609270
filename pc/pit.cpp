#include "pc/pit.h"

namespace pc {

Pit::Pit(const Time& now) : now_(now) {
  load(0);
}

void Pit::load(uint32_t count) {
  divisor_ = count == 0 ? 65536 : count;
  // A new count starts a fresh period at the moment it is complete.
  origin_ = now_;
  edges_ = PeriodSteps(period(), origin_);
  next_edge_ = edges_.next();
}

// The down-counter's value now: it starts at the divisor and counts input clocks.
uint16_t Pit::count_now() const {
  const int64_t ticks = RationalPeriod{1, kInputHz}.count_at(now_ - origin_);
  return static_cast<uint16_t>(divisor_ - static_cast<uint32_t>(ticks % divisor_));
}

void Pit::out8(uint16_t port, uint8_t value) {
  if (port == 0x43) {
    if ((value >> 6) != 0) return;  // only channel 0 is wired
    const uint8_t access = (value >> 4) & 3;
    if (access == 0) {  // counter latch command
      latched_ = true;
      latch_ = count_now();
      read_high_ = false;
      return;
    }
    access_mode_ = access;
    expect_high_ = access == 2;
    read_high_ = false;
    return;
  }
  if (port != 0x40) return;
  switch (access_mode_) {
    case 1:
      load(value);
      break;
    case 2:
      load(static_cast<uint32_t>(value) << 8);
      break;
    default:
      if (!expect_high_) {
        pending_low_ = value;
        expect_high_ = true;
      } else {
        expect_high_ = false;
        load(pending_low_ | (static_cast<uint32_t>(value) << 8));
      }
  }
}

uint8_t Pit::in8(uint16_t port) {
  if (port != 0x40) return 0xFF;
  const uint16_t count = latched_ ? latch_ : count_now();
  const uint8_t byte = read_high_ ? static_cast<uint8_t>(count >> 8) : static_cast<uint8_t>(count);
  if (access_mode_ == 3) read_high_ = !read_high_;
  if (!read_high_) latched_ = false;
  return byte;
}

}  // namespace pc
