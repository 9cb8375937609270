// Whole pages, single pixels and one DAC entry.
#include "hw/vga_registers.h"
#include "modex/modex.h"
#include "modex/modex_draw.h"
#include "modex/modex_runs.h"
#include "platform/platform.h"

namespace show {

// Fills the active page only, four pixels per byte address, as all planes are enabled.
void modex_clear_page(uint16_t colour) {
  platform::set_map_mask(0x0F);
  const auto c = static_cast<uint8_t>(colour);
  const uint32_t size = modex_state.page_size;
  const uint16_t start = modex_state.active_page_offset;
  // The product repeats the colour in four bytes: 5 becomes 05050505h. The loop after it stores
  // what is left when the size is no multiple of 4, such as 82 x 201 = 16482, remainder 2.
  platform::video_fill32(start, c * 0x01010101u, size / 4);
  for (uint32_t i = size & ~3u; i < size; ++i)
    platform::video_write8(static_cast<uint16_t>(start + i), c);
}

void modex_plot(uint16_t x, uint16_t y, uint16_t colour) {
  platform::set_map_mask(static_cast<uint8_t>(1u << (x & 3)));
  platform::video_write8(modex_address(modex_state.active_page_offset, x / 4, y),
                         static_cast<uint8_t>(colour));
}

uint16_t modex_get_pixel(uint16_t x, uint16_t y) {
  // Reads choose one plane by number, not by mask, and the choice stays in force for later reads
  // such as those of modex_or_line.
  platform::graphics_write(hw::vga::kGcReadMapSelect, static_cast<uint8_t>(x & 3));
  return platform::video_read8(modex_address(modex_state.active_page_offset, x / 4, y));
}

void modex_set_dac_entry(uint16_t index, uint16_t red, uint16_t green, uint16_t blue) {
  // Writing the index first makes the next three data writes count as red, green and blue, in that
  // order.
  platform::port_out8(hw::vga::kDacWriteIndexPort, static_cast<uint8_t>(index));
  platform::port_out8(hw::vga::kDacDataPort, static_cast<uint8_t>(red));
  platform::port_out8(hw::vga::kDacDataPort, static_cast<uint8_t>(green));
  platform::port_out8(hw::vga::kDacDataPort, static_cast<uint8_t>(blue));
}

}  // namespace show
