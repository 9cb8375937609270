// Port access: in and out instructions.
#include "platform/platform.h"

namespace platform {

uint8_t port_in8(uint16_t port) {
  uint8_t value;
  // volatile keeps the access even when the caller drops the value, as gf1_settle does; N encodes
  // a constant port up to 255 in the instruction, d uses DX.
  asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
  return value;
}
void port_out8(uint16_t port, uint8_t value) {
  asm volatile("outb %0, %1" : : "a"(value), "Nd"(port));
}
uint16_t port_in16(uint16_t port) {
  uint16_t value;
  asm volatile("inw %1, %0" : "=a"(value) : "Nd"(port));
  return value;
}
void port_out16(uint16_t port, uint16_t value) {
  asm volatile("outw %0, %1" : : "a"(value), "Nd"(port));
}

}  // namespace platform
