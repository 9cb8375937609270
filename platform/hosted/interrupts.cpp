// The interrupt vector table and the CPU's interrupt flag.
#include "platform/hosted/machine_link.h"
#include "platform/platform.h"

namespace platform {

InterruptHandler get_interrupt_vector(uint8_t number) {
  return machine().vector(number);
}
void set_interrupt_vector(uint8_t number, InterruptHandler handler) {
  machine().set_vector(number, handler);
}
void disable_interrupts() {
  machine().cli();
}
void enable_interrupts() {
  machine().sti();
}

}  // namespace platform
