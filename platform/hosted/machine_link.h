#pragma once
// Which emulated PC the platform operations reach. The host (or a test) attaches a machine
// before it runs show code; the show itself never sees this header.

#include "pc/machine.h"

namespace platform {

void attach_machine(pc::Machine* machine);
pc::Machine& machine();
// The attached machine, or nullptr when show code runs outside any (a test of pure arithmetic).
pc::Machine* attached_machine();

}  // namespace platform
