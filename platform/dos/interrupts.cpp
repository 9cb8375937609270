// The interrupt vector table, through DOS (int 21h AH=35h and 25h), and the interrupt flag.
//
// A vector holds a far pointer, the show holds near handlers: the program hooks one vector at
// a time (the timer's). Hooking points the vector at the timer entry of start.asm, which calls
// the show's handler; reading a vector that is not ours gives a routine that enters the handler
// found there, and storing that routine back restores the handler found.
#include "platform/dos/real_mode.h"
#include "platform/platform.h"

namespace platform {

namespace {
uint32_t read_vector(uint8_t number) {
  dos::Registers r;
  r.eax = 0x3500u | number;
  dos::dos_int21(&r);
  return uint32_t{r.es} << 16 | (r.ebx & 0xFFFF);
}

void write_vector(uint8_t number, uint16_t segment, uint16_t offset) {
  dos::Registers r;
  r.eax = 0x2500u | number;
  r.ds = segment;
  r.edx = offset;
  dos::dos_int21(&r);
}

uint32_t entry_vector() {
  return uint32_t{dos::dos_image_segment} << 16 |
         static_cast<uint16_t>(reinterpret_cast<uint32_t>(&dos::dos_timer_entry));
}
}  // namespace

InterruptHandler get_interrupt_vector(uint8_t number) {
  const uint32_t vector = read_vector(number);
  if (vector == entry_vector()) return dos::dos_timer_handler;
  dos::dos_timer_previous = vector;
  return &dos::dos_timer_chain;
}

void set_interrupt_vector(uint8_t number, InterruptHandler handler) {
  if (handler == &dos::dos_timer_chain) {
    const uint32_t previous = dos::dos_timer_previous;
    write_vector(number, static_cast<uint16_t>(previous >> 16), static_cast<uint16_t>(previous));
    return;
  }
  dos::dos_timer_handler = handler;
  const uint32_t entry = entry_vector();
  write_vector(number, static_cast<uint16_t>(entry >> 16), static_cast<uint16_t>(entry));
}

void disable_interrupts() {
  asm volatile("cli" : : : "memory");
}
void enable_interrupts() {
  asm volatile("sti" : : : "memory");
}

}  // namespace platform
