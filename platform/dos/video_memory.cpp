// Stores and loads in the 64 KB window at segment A000h, reached through the program's flat
// data segment. Offsets wrap at 16 bits, as a segment:offset address does.
#include "platform/dos/real_mode.h"
#include "platform/platform.h"

namespace platform {

namespace {
constexpr uint32_t kWindow = 0xA0000;

uint32_t address(uint32_t offset) {
  return kWindow + (offset & 0xFFFF) - dos::dos_image_base;
}
volatile uint8_t* byte_at(uint32_t offset) {
  return reinterpret_cast<volatile uint8_t*>(address(offset));
}
}  // namespace

uint8_t video_read8(uint16_t offset) {
  return *byte_at(offset);
}
void video_write8(uint16_t offset, uint8_t value) {
  *byte_at(offset) = value;
}

void video_write32(uint16_t offset, uint32_t value) {
  *reinterpret_cast<volatile uint32_t*>(address(offset)) = value;
}

void video_fill32(uint16_t offset, uint32_t value, size_t count) {
  uint32_t destination = address(offset);
  asm volatile("rep stosl %%eax, %%es:(%%edi)"
               : "+D"(destination), "+c"(count)
               : "a"(value)
               : "memory");
}

void video_copy_in(uint16_t offset, const uint8_t* source, size_t bytes) {
  uint32_t destination = address(offset);
  size_t count = bytes / 4;
  asm volatile("rep movsl (%%esi), %%es:(%%edi)"
               : "+D"(destination), "+S"(source), "+c"(count)
               :
               : "memory");
}

}  // namespace platform
