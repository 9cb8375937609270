// The video BIOS and DOS services of the show, on the emulated PC's BIOS and DOS console.
#include "platform/hosted/machine_link.h"
#include "platform/platform.h"

namespace platform {

void set_video_mode(uint8_t mode) {
  machine().bus().note_service(0x10, mode);
  machine().video_bios().set_mode(mode);
}

void console_print(const char* text) {
  machine().bus().note_service(0x21, 0x0900);
  machine().dos().print(text);
}

uint8_t console_read_key() {
  machine().bus().note_service(0x21, 0x0800);
  return machine().dos().read_byte();
}

void program_exit(uint8_t code) {
  machine().bus().note_service(0x21, 0x4C00u | code);
  machine().dos().terminate(code);
}

FontInfo bios_font_info(uint8_t selector) {
  machine().bus().note_service(0x10, 0x1130u | (static_cast<uint32_t>(selector) << 24));
  const pc::VideoBios::FontInfo info = machine().video_bios().font_info(selector);
  return {info.glyphs, info.bytes_per_char, info.last_row};
}

}  // namespace platform
