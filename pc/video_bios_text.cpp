// int 10h AH=0Eh teletype output on the 80 x 25 text screen, the hardware cursor, and
// AX=1130h font information.
#include "pc/video_bios.h"

#include "hw/vga_registers.h"

namespace pc {

namespace vga = hw::vga;

namespace {
constexpr uint32_t kTextBase = 0xB8000;
constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr uint32_t cell(int row, int column) {
  return kTextBase + static_cast<uint32_t>((row * kColumns + column) * 2);
}
}  // namespace

VideoBios::FontInfo VideoBios::font_info(uint8_t selector) const {
  FontInfo info;
  switch (selector) {
    case 0x03:
      info.glyphs = kFont8x8;
      break;
    case 0x04:
      info.glyphs = kFont8x8 + 128 * 8;
      break;
    case 0x06:
      info.glyphs = kFont8x16;
      break;
    default:
      break;  // no 8 x 14 or 9-dot alternate tables in this ROM
  }
  switch (mode_) {
    case 0x03:
      info.bytes_per_char = 16, info.last_row = kRows - 1;
      break;
    case 0x12:
      info.bytes_per_char = 16, info.last_row = 480 / 16 - 1;
      break;
    case 0x13:
      info.bytes_per_char = 8, info.last_row = 200 / 8 - 1;
      break;
    default:
      break;
  }
  return info;
}

void VideoBios::teletype(uint8_t ch) {
  if (mode_ != 0x03) return;
  switch (ch) {
    case 0x07:
      return;  // bell: no speaker on this machine
    case 0x08:
      if (cursor_column_ > 0) --cursor_column_;
      break;
    case 0x0A:
      if (++cursor_row_ == kRows) {
        scroll_up();
        cursor_row_ = kRows - 1;
      }
      break;
    case 0x0D:
      cursor_column_ = 0;
      break;
    default:
      vga_.write(cell(cursor_row_, cursor_column_), ch);  // the cell keeps its attribute
      if (++cursor_column_ == kColumns) {
        cursor_column_ = 0;
        if (++cursor_row_ == kRows) {
          scroll_up();
          cursor_row_ = kRows - 1;
        }
      }
      break;
  }
  place_cursor();
}

void VideoBios::place_cursor() {
  const uint16_t at = static_cast<uint16_t>(cursor_row_ * kColumns + cursor_column_);
  const uint16_t crtc = (vga_.misc_output() & vga::kMiscColourAddressing) ? vga::kCrtcIndexPort
                                                                          : vga::kMonoCrtcIndexPort;
  vga_.out16(crtc, static_cast<uint16_t>(vga::kCrtcCursorLocationHigh | (at & 0xFF00)));
  vga_.out16(crtc, static_cast<uint16_t>(vga::kCrtcCursorLocationLow | (at << 8)));
}

// Rows 1-24 move up one; the bottom row becomes blank grey on black.
void VideoBios::scroll_up() {
  for (uint32_t a = cell(1, 0); a < cell(kRows, 0); ++a) {
    vga_.write(a - kColumns * 2, vga_.read(a));
  }
  for (int c = 0; c < kColumns; ++c) {
    vga_.write(cell(kRows - 1, c), 0x20);
    vga_.write(cell(kRows - 1, c) + 1, 0x07);
  }
}

}  // namespace pc
