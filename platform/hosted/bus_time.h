#pragma once
// Time of the platform operations on an emulated PC with a period CPU: each operation first
// lets its time pass (so interrupts and retraces fall before it), then acts. That time is the
// instructions of the operation's own code as the DOS build runs it, the call included, and
// its ISA bus time. On the instant PC every helper here is a single test.

#include <cstdint>

#include "pc/machine.h"

namespace platform::bus_time {

// in/out: the function's 7 instructions. Its callers are the register operations, whose own
// counts hold the pushes, call and stack clean-up around it.
inline constexpr uint32_t kPortWork = 7;
// A byte store or load in the A000h window: 13 and the call.
inline constexpr uint32_t kVideoByteWork = 17;
// rep stosd / rep movsd: 20 to set up and call, then one instruction a doubleword.
inline constexpr uint32_t kVideoBlockWork = 20;
inline constexpr uint32_t kDoublewordWork = 1;
// A doubleword reaches a 16-bit ISA card in two bus cycles.
inline constexpr int kCyclesPerDoubleword = 2;

inline void spend(pc::Machine& m, uint32_t instructions, pc::Time bus) {
  if (!m.paced()) return;
  m.charge_instructions(instructions);
  m.charge(bus);
}

inline void port_access(pc::Machine& m, int width) {
  if (m.paced()) {
    spend(m, kPortWork, width == 16 ? m.cpu().port_access16 : m.cpu().port_access8);
  }
}

// After a port write: a write that can move the next timer edge or retrace tells the machine.
void after_port_write(pc::Machine& m, uint16_t port, uint16_t value, int width);

inline void video_access(pc::Machine& m, uint32_t instructions, int cycles) {
  if (m.paced()) spend(m, instructions, m.cpu().video_access * cycles);
}

}  // namespace platform::bus_time
