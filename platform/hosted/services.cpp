// The video BIOS and DOS services of the show, on the emulated PC's BIOS and DOS console.
#include "platform/hosted/machine_link.h"
#include "platform/platform.h"

namespace platform {

// A period CPU spends the BIOS's time on a mode set (the clearing of video memory) and DOS's
// on each character printed; a mode set also moves the next retrace.
void set_video_mode(uint8_t mode) {
  pc::Machine& m = machine();
  m.bus().note_service(0x10, mode);
  if (m.paced()) m.charge(m.cpu().mode_set);
  m.video_bios().set_mode(mode);
  if (m.paced()) m.forget_next_event();
}

void console_print(const char* text) {
  pc::Machine& m = machine();
  m.bus().note_service(0x21, 0x0900);
  if (m.paced()) {
    size_t length = 0;
    while (text[length] != '$') ++length;
    m.charge(m.cpu().console_character * static_cast<pc::Time>(length));
  }
  m.dos().print(text);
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
