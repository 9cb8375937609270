/*
 * Computes the counter from elapsed time instead of ticking it. Completed count writes go through
 * load(), which restarts both the count and the edge sequence at the current time. Reads come from
 * the running count or from a latched copy.
 */
#include "pc/pit.h"

namespace pc {

Pit::Pit(const Time& now) : now_(now) {
  load(0);
}

void Pit::load(uint32_t count) {
  divisor_ = count == 0 ? 65536 : count;
  // A new count starts a fresh period at the moment it is complete.
  origin_ = now_;
  // period() reads divisor_, so the divisor has to be set first.
  edges_ = PeriodSteps(period(), origin_);
  next_edge_ = edges_.next();
}

// The down-counter's value now: it starts at the divisor and counts input clocks.
uint16_t Pit::count_now() const {
  const int64_t ticks = RationalPeriod{1, kInputHz}.count_at(now_ - origin_);
  // Runs from the divisor down to 1: divisor 4 after 5 ticks gives 4 - 1 = 3. A full 65536 becomes
  // 0 in 16 bits.
  return static_cast<uint16_t>(divisor_ - static_cast<uint32_t>(ticks % divisor_));
}

void Pit::out8(uint16_t port, uint8_t value) {
  if (port == hw::pit::kCommandPort) {
    if ((value >> hw::pit::kChannelShift) != 0) return;  // only channel 0 is wired
    const uint8_t access = (value >> hw::pit::kAccessShift) & hw::pit::kAccessMask;
    if (access == hw::pit::kAccessLatch) {
      latched_ = true;
      latch_ = count_now();
      read_high_ = false;
      return;
    }
    access_mode_ = access;
    expect_high_ = access == hw::pit::kAccessHigh;
    read_high_ = false;
    return;
  }
  if (port != hw::pit::kChannel0Port) return;
  switch (access_mode_) {
    case hw::pit::kAccessLow:
      load(value);
      break;
    case hw::pit::kAccessHigh:
      load(static_cast<uint32_t>(value) << 8);
      break;
    default:
      if (!expect_high_) {
        // The old count keeps running until the high byte arrives.
        pending_low_ = value;
        expect_high_ = true;
      } else {
        expect_high_ = false;
        load(pending_low_ | (static_cast<uint32_t>(value) << 8));
      }
  }
}

uint8_t Pit::in8(uint16_t port) {
  if (port != hw::pit::kChannel0Port) return 0xFF;
  const uint16_t count = latched_ ? latch_ : count_now();
  const uint8_t byte = read_high_ ? static_cast<uint8_t>(count >> 8) : static_cast<uint8_t>(count);
  if (access_mode_ == hw::pit::kAccessLowHigh) read_high_ = !read_high_;
  // With low-then-high access the latch survives the first read and is released by the second;
  // otherwise one read releases it.
  if (!read_high_) latched_ = false;
  return byte;
}

}  // namespace pc
