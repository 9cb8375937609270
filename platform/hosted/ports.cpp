// Port access: the emulated PC's port bus.
#include "platform/hosted/bus_time.h"
#include "platform/hosted/machine_link.h"
#include "platform/platform.h"

namespace platform {

uint8_t port_in8(uint16_t port) {
  pc::Machine& m = machine();
  bus_time::port_access(m, 8);
  return m.bus().in8(port);
}
void port_out8(uint16_t port, uint8_t value) {
  pc::Machine& m = machine();
  bus_time::port_access(m, 8);
  m.bus().out8(port, value);
  // Follows the write, so an event time worked out afterwards starts from the new register value.
  bus_time::after_port_write(m, port, value, 8);
}
uint16_t port_in16(uint16_t port) {
  pc::Machine& m = machine();
  bus_time::port_access(m, 16);
  return m.bus().in16(port);
}
void port_out16(uint16_t port, uint16_t value) {
  pc::Machine& m = machine();
  bus_time::port_access(m, 16);
  m.bus().out16(port, value);
  // The full word matters: 0F02h to the sequencer index port has index 02h in its low byte, so
  // may_move_events sees a map mask write.
  bus_time::after_port_write(m, port, value, 16);
}

}  // namespace platform
