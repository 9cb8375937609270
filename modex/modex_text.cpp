// 8 x 8 characters from the two font halves: per glyph row, each screen byte the glyph
// touches gets one store of the foreground under the planes of its set bits and (opaque
// variant) one of the background under the planes of its clear bits.
#include "modex/modex.h"
#include "modex/modex_draw.h"
#include "modex/modex_runs.h"
#include "platform/platform.h"

namespace show {

namespace {

const uint8_t* glyph_of(uint16_t code) {
  const auto c = static_cast<uint8_t>(code);
  return c < 128 ? modex_state.font_lower + 8 * c : modex_state.font_upper + 8 * (c - 128);
}

void draw_char(uint16_t code, uint16_t x, uint16_t y, uint8_t foreground, uint8_t background,
               bool opaque) {
  const uint8_t* glyph = glyph_of(code);
  const unsigned shift = x & 3;
  const unsigned bytes = shift == 0 ? 2 : 3;
  // Planes of the glyph's eight pixels across the bytes, pixel j at bit shift + j.
  const unsigned cell = 0xFFu << shift;
  for (uint16_t row = 0; row < 8; ++row) {
    const uint8_t bits = glyph[row];
    const unsigned ink = (NIBBLE_REVERSE[bits >> 4] | (NIBBLE_REVERSE[bits & 0x0F] << 4)) << shift;
    const uint16_t address =
        modex_address(modex_state.active_page_offset, x / 4, static_cast<uint16_t>(y + row));
    for (unsigned b = 0; b < bytes; ++b) {
      const auto planes = static_cast<uint8_t>((cell >> (4 * b)) & 0x0F);
      const auto fg = static_cast<uint8_t>((ink >> (4 * b)) & 0x0F);
      const auto bg = static_cast<uint8_t>(planes & ~fg);
      if (fg) {
        platform::set_map_mask(fg);
        platform::video_write8(static_cast<uint16_t>(address + b), foreground);
      }
      if (opaque && bg) {
        platform::set_map_mask(bg);
        platform::video_write8(static_cast<uint16_t>(address + b), background);
      }
    }
  }
}

void draw_text(const uint8_t* text, uint16_t count, uint16_t x, uint16_t y, uint8_t foreground,
               uint8_t background, bool opaque) {
  for (uint16_t i = 0; i < count && text[i] != 0; ++i) {
    draw_char(text[i], static_cast<uint16_t>(x + 8 * i), y, foreground, background, opaque);
  }
}

}  // namespace

void modex_draw_char(uint16_t code, uint16_t x, uint16_t y, uint16_t foreground,
                     uint16_t background) {
  draw_char(code, x, y, static_cast<uint8_t>(foreground), static_cast<uint8_t>(background), true);
}

void modex_draw_char_masked(uint16_t code, uint16_t x, uint16_t y, uint16_t colour) {
  draw_char(code, x, y, static_cast<uint8_t>(colour), 0, false);
}

void modex_draw_text(const uint8_t* text, uint16_t count, uint16_t x, uint16_t y,
                     uint16_t foreground, uint16_t background) {
  draw_text(text, count, x, y, static_cast<uint8_t>(foreground), static_cast<uint8_t>(background),
            true);
}

void modex_draw_text_masked(const uint8_t* text, uint16_t count, uint16_t x, uint16_t y,
                            uint16_t colour) {
  draw_text(text, count, x, y, static_cast<uint8_t>(colour), 0, false);
}

void modex_select_font(const uint8_t* font, uint16_t half) {
  if (half & 1) {
    modex_state.font_upper = font;
  } else {
    modex_state.font_lower = font;
  }
}

}  // namespace show
