// Period pacing: the program's work advances the clock by its duration on the chosen CPU.
#include <algorithm>

#include "pc/machine.h"

namespace pc {

namespace {
__extension__ typedef unsigned __int128 WideCount;
}  // namespace

void Machine::charge(Time dt) {
  const Time t = now_ + dt;
  if (t < next_event_) {
    now_ = t;
    return;
  }
  advance_to(t);
  next_event_ = std::min(pit_.next_edge(), vga_->next_vertical_sync());
}

void Machine::charge_instructions(uint32_t count) {
  if (instruction_time_ == 0) {
    const int64_t rate = config_.cpu->instructions_per_second;
    if (rate == 0) return;
    instruction_time_ =
        static_cast<uint64_t>((static_cast<WideTime>(kPicosecondsPerSecond) << 32) / rate);
  }
  // Whole picoseconds now, the fraction kept for later: no drift over a long run.
  const auto total = static_cast<WideCount>(count) * instruction_time_ + instruction_fraction_;
  instruction_fraction_ = static_cast<uint64_t>(total & 0xFFFFFFFFu);
  charge(static_cast<Time>(total >> 32));
}

}  // namespace pc
