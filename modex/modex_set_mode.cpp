// Setting an unchained mode: refuse what does not fit, start from BIOS mode 13h, unchain,
// program the CRTC from the mode's lists and record the page geometry.
#include "hw/vga_registers.h"
#include "modex/modex.h"
#include "platform/platform.h"

namespace show {

ModeXState modex_state;

namespace {
constexpr uint32_t kPlaneBytes = 65536;
namespace vga = hw::vga;
constexpr uint8_t kFontLowerHalf = 3;
constexpr uint8_t kFontUpperHalf = 4;
}  // namespace

uint16_t modex_set_mode(uint16_t mode) {
  if (mode >= MODEX_MODE_COUNT) return 0;
  const ModeXMode& m = MODEX_MODE_TABLE[mode];
  return modex_set_virtual_mode(mode, m.visible_width, m.visible_height, m.max_pages);
}

uint16_t modex_set_virtual_mode(uint16_t mode, uint16_t width, uint16_t height, uint16_t pages) {
  if (mode >= MODEX_MODE_COUNT) return 0;
  const ModeXMode& m = MODEX_MODE_TABLE[mode];
  if (pages == 0 || pages > m.max_pages) return 0;
  width = static_cast<uint16_t>(width & ~7u);
  if (width < m.visible_width || width > m.max_width) return 0;
  if (height < m.visible_height || height > m.max_height) return 0;
  if (uint32_t{width} / 4 * pages * height > kPlaneBytes) return 0;

  platform::set_video_mode(0x13);
  platform::sequencer_write(vga::kSeqMemoryMode,
                            0x06);                  // chain-4 off, odd/even off, extended memory
  platform::sequencer_write(vga::kSeqReset, 0x01);  // synchronous reset while the clock changes
  platform::misc_output_write(m.misc_output);
  platform::sequencer_write(vga::kSeqReset, 0x03);
  platform::crtc_write(vga::kCrtcVerticalRetraceEnd,
                       static_cast<uint8_t>(platform::crtc_read(vga::kCrtcVerticalRetraceEnd) &
                                            ~vga::kVerticalRetraceEndProtect));
  for (const CrtcRegisterList list : m.register_lists) {
    if (!list) break;
    for (const CrtcRegister* r = list; r->index != 0 || r->value != 0; ++r) {
      platform::crtc_write(r->index, r->value);
    }
  }

  ModeXState& s = modex_state;
  s.display_page_number = 0;
  s.active_page_number = 0;
  s.active_page_offset = 0;
  s.window_offset = 0;
  s.max_window_x = static_cast<uint16_t>(width - m.visible_width);
  s.bytes_per_row = static_cast<uint16_t>(width / 4);
  platform::crtc_write(vga::kCrtcOffset, static_cast<uint8_t>(width / 8));
  s.max_window_y = static_cast<uint16_t>(height - m.visible_height);
  s.virtual_height = height;
  s.page_size = uint32_t{height} * s.bytes_per_row;
  s.page_count = pages;
  for (uint16_t i = 0; i < pages; ++i) s.page_offsets[i] = static_cast<uint16_t>(i * s.page_size);

  // All four planes, every byte of the window: the whole 256 KB.
  platform::set_map_mask(0x0F);
  platform::video_fill32(0, 0, kPlaneBytes / 4);

  s.font_lower = platform::bios_font_info(kFontLowerHalf).glyphs;
  s.font_upper = platform::bios_font_info(kFontUpperHalf).glyphs;
  return MODEX_SUCCESS;
}

}  // namespace show
