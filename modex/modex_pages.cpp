// Choosing the page drawn to and the page shown, and moving the shown window.
#include "hw/vga_registers.h"
#include "modex/modex.h"
#include "modex/modex_draw.h"
#include "platform/platform.h"

namespace show {

namespace {

namespace vga = hw::vga;

// Horizontal pixel panning, with the palette-enable bit so the screen stays on.
constexpr uint8_t kPelPanningIndex = vga::kAcPaletteAddressSource | vga::kAcHorizontalPelPanning;

// Low byte first, between two retraces: the new start is latched at the next one, whole.
void display_start_sequence(uint16_t start) {
  while (platform::port_in8(vga::kInputStatus1Port) & vga::kStatusVerticalRetrace) {
  }
  platform::crtc_write(vga::kCrtcStartAddressLow, static_cast<uint8_t>(start));
  platform::crtc_write(vga::kCrtcStartAddressHigh, static_cast<uint8_t>(start >> 8));
  while (!(platform::port_in8(vga::kInputStatus1Port) & vga::kStatusVerticalRetrace)) {
  }
}

}  // namespace

void modex_select_active_page(uint16_t page) {
  if (page >= modex_state.page_count) return;
  modex_state.active_page_number = page;
  modex_state.active_page_offset = modex_state.page_offsets[page];
}

uint16_t modex_active_page() {
  return modex_state.active_page_number;
}

void modex_show_page(uint16_t page) {
  if (page >= modex_state.page_count) return;
  modex_state.display_page_number = page;
  display_start_sequence(
      static_cast<uint16_t>(modex_state.page_offsets[page] + modex_state.window_offset));
}

void modex_show_window(uint16_t page, uint16_t x, uint16_t y) {
  if (page >= modex_state.page_count || x > modex_state.max_window_x ||
      y > modex_state.max_window_y) {
    return;
  }
  modex_state.window_offset = static_cast<uint16_t>(y * modex_state.bytes_per_row + x / 4);
  modex_state.display_page_number = page;
  display_start_sequence(
      static_cast<uint16_t>(modex_state.page_offsets[page] + modex_state.window_offset));
  // The status read of the wait left the attribute controller expecting an index.
  platform::attribute_write(kPelPanningIndex, static_cast<uint8_t>(2 * (x & 3)));
}

void modex_wait_retrace() {
  platform::wait_vertical_retrace();
}

}  // namespace show
