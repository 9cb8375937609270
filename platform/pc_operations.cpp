// The video and keyboard operations of the show that are register traffic alone, the same on
// every PC this program runs on.
#include "hw/vga_registers.h"
#include "platform/platform.h"

namespace platform {

namespace vga = hw::vga;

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

}  // namespace platform
