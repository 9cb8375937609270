#pragma once
// Bus time of the platform operations on an emulated PC with a period CPU: each operation
// first lets its ISA bus time pass (so interrupts and retraces fall before it), then acts.
// On the instant PC every helper here is a single test.

#include <cstdint>

#include "pc/machine.h"

namespace platform::bus_time {

inline void port_access(pc::Machine& m, int width) {
  if (m.paced()) m.charge(width == 16 ? m.cpu().port_access16 : m.cpu().port_access8);
}

// After a port write: a write that can move the next timer edge or retrace tells the machine.
void after_port_write(pc::Machine& m, uint16_t port, uint16_t value, int width);

inline void video_accesses(pc::Machine& m, int cycles) {
  if (m.paced()) m.charge(m.cpu().video_access * cycles);
}

}  // namespace platform::bus_time
