// The video BIOS and DOS services of the show: int 10h and int 21h.
#include "platform/dos/real_mode.h"
#include "platform/platform.h"

namespace platform {

using dos::Registers;

void set_video_mode(uint8_t mode) {
  Registers r;
  r.eax = mode;  // AH = 00h
  dos::dos_int10(&r);
}

void console_print(const char* text) {
  const dos::FarPointer text_at = dos::to_far(text);
  Registers r;
  r.eax = 0x0900;
  r.ds = text_at.segment;
  r.edx = text_at.offset;
  dos::dos_int21(&r);
}

uint8_t console_read_key() {
  Registers r;
  r.eax = 0x0800;
  dos::dos_int21(&r);
  return static_cast<uint8_t>(r.eax);
}

void program_exit(uint8_t code) {
  Registers r;
  r.eax = 0x4C00u | code;
  dos::dos_int21(&r);
  __builtin_unreachable();
}

FontInfo bios_font_info(uint8_t selector) {
  Registers r;
  r.eax = 0x1130;
  r.ebx = uint32_t{selector} << 8;  // BH
  dos::dos_int10(&r);
  return {dos::from_far(r.es, static_cast<uint16_t>(r.ebp)), static_cast<uint16_t>(r.ecx),
          static_cast<uint8_t>(r.edx)};
}

}  // namespace platform
