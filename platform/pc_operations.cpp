// The video and keyboard operations of the show that are register traffic alone, the same on
// every PC this program runs on.
#include "hw/system_board.h"
#include "hw/vga_registers.h"
#include "platform/platform.h"

namespace platform {

namespace vga = hw::vga;

namespace {
// Instructions of each operation's own code in the DOS build, the call included, besides the
// port accesses it makes (see cpu_work).
constexpr uint32_t kPaletteWork = 16;
constexpr uint32_t kPaletteByteWork = 7;
constexpr uint32_t kMapMaskWork = 17;
constexpr uint32_t kDisplayStartWork = 28;
constexpr uint32_t kWaitWork = 12;
constexpr uint32_t kScanCodeWork = 14;
}  // namespace

void set_dac_palette(const Palette& palette) {
  cpu_work(kPaletteWork + kPaletteByteWork * static_cast<uint32_t>(palette.size()));
  port_out8(vga::kDacWriteIndexPort, 0);
  for (uint8_t component : palette) port_out8(vga::kDacDataPort, component);
}

void set_map_mask(uint8_t mask) {
  cpu_work(kMapMaskWork);
  sequencer_write(vga::kSeqMapMask, mask);
}

void set_display_start(DisplayPage page) {
  cpu_work(kDisplayStartWork);
  crtc_write(vga::kCrtcStartAddressHigh, static_cast<uint8_t>(page >> 8));
  crtc_write(vga::kCrtcStartAddressLow, static_cast<uint8_t>(page));
}

void wait_vertical_retrace() {
  cpu_work(kWaitWork);
  while (port_in8(vga::kInputStatus1Port) & vga::kStatusVerticalRetrace) {
  }
  while (!(port_in8(vga::kInputStatus1Port) & vga::kStatusVerticalRetrace)) {
  }
}

void wait_display_blank() {
  cpu_work(kWaitWork);
  while (!(port_in8(vga::kInputStatus1Port) & vga::kStatusDisplayDisabled)) {
  }
}

uint8_t last_scan_code() {
  cpu_work(kScanCodeWork);
  return port_in8(hw::keyboard::kDataPort);
}
bool escape_pressed() {
  return last_scan_code() == SCAN_ESC;
}

}  // namespace platform
