#pragma once
// What the start-up code (start.asm) gives the compiled code of the DOS build: the program's
// segment, BIOS and DOS calls with a register record, and the timer interrupt's entry.

#include <cstdint>

#include "platform/platform.h"

namespace platform::dos {

// The registers a service call reads and returns, laid out as start.asm expects.
struct Registers {
  uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0, esi = 0, edi = 0, ebp = 0;
  uint16_t ds = 0, es = 0;
  uint16_t flags = 0;
};
static_assert(sizeof(Registers) == 36);

extern "C" {
// Linear address and segment number of the program's one segment: a pointer is an offset in it.
extern uint32_t dos_image_base;
extern uint16_t dos_image_segment;

void dos_int10(Registers* registers);
void dos_int21(Registers* registers);

// The timer interrupt's entry (saves every register, moves to the program's stack, calls
// dos_timer_handler) and the near routine that enters the handler found before it.
void dos_timer_entry();
void dos_timer_chain();
extern InterruptHandler dos_timer_handler;
extern uint32_t dos_timer_previous;  // offset in the low word, segment in the high word
}

// A real-mode far pointer as an address in the program's segment, and back.
inline const uint8_t* from_far(uint16_t segment, uint16_t offset) {
  const uint32_t linear = (uint32_t{segment} << 4) + offset;
  return reinterpret_cast<const uint8_t*>(linear - dos_image_base);
}
struct FarPointer {
  uint16_t segment;
  uint16_t offset;
};
inline FarPointer to_far(const void* address) {
  const uint32_t linear = reinterpret_cast<uint32_t>(address) + dos_image_base;
  return {static_cast<uint16_t>(linear >> 4), static_cast<uint16_t>(linear & 0xF)};
}

}  // namespace platform::dos
