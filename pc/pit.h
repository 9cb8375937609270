#pragma once
// 8253/8254 programmable interval timer, channel 0 (ports 40h to 43h), clocked at
// 1 193 182 Hz. Channel 0's output drives IRQ0. Channels 1 and 2 are not connected here.

#include <cstdint>

#include "hw/system_board.h"
#include "pc/clock.h"
#include "pc/port_bus.h"

namespace pc {

class Pit : public PortDevice {
 public:
  static constexpr int64_t kInputHz = hw::pit::kInputHz;

  explicit Pit(const Time& now);

  uint8_t in8(uint16_t port) override;
  void out8(uint16_t port, uint8_t value) override;

  // Divisor in force: 1 to 65536 (a programmed 0 counts as 65536).
  uint32_t divisor() const { return divisor_; }
  // Time of the next rising edge of the output (one per period), and its consumption.
  Time next_edge() const { return next_edge_; }
  void take_edge() {
    edges_.step();
    next_edge_ = edges_.next();
  }

 private:
  RationalPeriod period() const { return {divisor_, kInputHz}; }
  void load(uint32_t count);
  uint16_t count_now() const;

  const Time& now_;
  uint32_t divisor_ = 65536;
  Time origin_ = 0;    // time of the last reload of the counter
  PeriodSteps edges_;  // at the last edge delivered since origin_ (the origin at first)
  Time next_edge_ = 0;
  uint8_t access_mode_ = 3;  // 1 low byte, 2 high byte, 3 low then high
  bool expect_high_ = false;
  uint8_t pending_low_ = 0;
  bool latched_ = false;
  uint16_t latch_ = 0;
  bool read_high_ = false;
};

}  // namespace pc
