// Port access: the emulated PC's port bus.
#include "platform/hosted/machine_link.h"
#include "platform/platform.h"

namespace platform {

uint8_t port_in8(uint16_t port) {
  return machine().bus().in8(port);
}
void port_out8(uint16_t port, uint8_t value) {
  machine().bus().out8(port, value);
}
uint16_t port_in16(uint16_t port) {
  return machine().bus().in16(port);
}
void port_out16(uint16_t port, uint16_t value) {
  machine().bus().out16(port, value);
}

}  // namespace platform
