// The video, keyboard and DOS operations of the show, with the registers and services the
// PC receives for each.
#include "hw/vga_registers.h"
#include "platform/machine_link.h"
#include "platform/platform.h"

namespace platform {

namespace vga = hw::vga;

void set_video_mode(uint8_t mode) {
  machine().bus().note_service(0x10, mode);
  machine().video_bios().set_mode(mode);
}

void set_dac_palette(const Palette& palette) {
  port_out8(vga::kDacWriteIndexPort, 0);
  for (uint8_t component : palette) port_out8(vga::kDacDataPort, component);
}

void set_map_mask(uint8_t mask) {
  sequencer_write(vga::kSeqMapMask, mask);
}

void set_display_start(DisplayPage page) {
  crtc_write(vga::kCrtcStartAddressHigh, static_cast<uint8_t>(page >> 8));
  crtc_write(vga::kCrtcStartAddressLow, static_cast<uint8_t>(page));
}

void wait_vertical_retrace() {
  while (port_in8(vga::kInputStatus1Port) & vga::kStatusVerticalRetrace) {
  }
  while (!(port_in8(vga::kInputStatus1Port) & vga::kStatusVerticalRetrace)) {
  }
}

void wait_display_blank() {
  while (!(port_in8(vga::kInputStatus1Port) & vga::kStatusDisplayDisabled)) {
  }
}

uint8_t last_scan_code() {
  return port_in8(0x60);
}
bool escape_pressed() {
  return last_scan_code() == SCAN_ESC;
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
