// The video and keyboard operations of the show that are register traffic alone, the same on
// every PC this program runs on.
#include "platform/platform.h"

namespace platform {

namespace {
constexpr uint16_t kInputStatus1 = 0x3DA;
constexpr uint8_t kVerticalRetrace = 0x08;
constexpr uint8_t kDisplayDisabled = 0x01;
}  // namespace

void set_dac_palette(const Palette& palette) {
  port_out8(0x3C8, 0);
  for (uint8_t component : palette) port_out8(0x3C9, component);
}

void set_map_mask(uint8_t mask) {
  sequencer_write(0x02, mask);
}

void set_display_start(DisplayPage page) {
  crtc_write(0x0C, static_cast<uint8_t>(page >> 8));
  crtc_write(0x0D, static_cast<uint8_t>(page));
}

void wait_vertical_retrace() {
  while (port_in8(kInputStatus1) & kVerticalRetrace) {
  }
  while (!(port_in8(kInputStatus1) & kVerticalRetrace)) {
  }
}

void wait_display_blank() {
  while (!(port_in8(kInputStatus1) & kDisplayDisabled)) {
  }
}

uint8_t last_scan_code() {
  return port_in8(0x60);
}
bool escape_pressed() {
  return last_scan_code() == SCAN_ESC;
}

}  // namespace platform
