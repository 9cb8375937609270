#include "platform/hosted/bus_time.h"

#include "hw/system_board.h"
#include "hw/vga_registers.h"
#include "platform/hosted/machine_link.h"
#include "platform/platform.h"

namespace platform {

namespace bus_time {

namespace {
namespace vga = hw::vga;

// The timer, the CRTC and the clock selects decide when the next event falls; the sequencer's
// map mask, written for nearly every span a scene draws, does not.
bool may_move_events(uint16_t port, uint16_t value, int width) {
  if (port >= hw::pit::kChannel0Port && port <= hw::pit::kCommandPort) return true;
  if (port == vga::kMiscOutputWritePort || port == vga::kMonoCrtcIndexPort ||
      port == vga::kMonoCrtcIndexPort + 1 || port == vga::kCrtcIndexPort ||
      port == vga::kCrtcDataPort) {
    return true;
  }
  if (port == vga::kSequencerDataPort) return true;
  if (port == vga::kSequencerIndexPort) return width == 16 && (value & 0xFF) != vga::kSeqMapMask;
  return false;
}
}  // namespace

void after_port_write(pc::Machine& m, uint16_t port, uint16_t value, int width) {
  if (m.paced() && may_move_events(port, value, width)) m.forget_next_event();
}

}  // namespace bus_time

// Arithmetic that a test runs without a machine costs nothing.
void cpu_work(uint32_t instructions) {
  pc::Machine* m = attached_machine();
  if (m && m->paced()) m->charge_instructions(instructions);
}

}  // namespace platform
