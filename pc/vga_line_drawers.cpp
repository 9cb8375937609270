// The line drawers of scan-out, one per dot format, and the fetch of a line's character
// clocks through the CRTC's address generator.
//
// Pixels are packed R | G << 8 | B << 16. Eight pixels of a character clock (or two 8-bit
// fetches) are assembled into three 64-bit words and stored whole; 9-dot characters are stored
// a pixel or two at a time, four or eight bytes three or six bytes apart, so a drawer may write
// up to eight bytes past its last pixel.
#include <bit>
#include <cstring>

#include "hw/vga_registers.h"
#include "pc/vga_scan_out.h"

namespace pc::scan {

namespace r = hw::vga;

namespace {

inline uint8_t plane(uint32_t word, int p) {
  return static_cast<uint8_t>(word >> (8 * p));
}

inline uint8_t* put(uint8_t* dst, uint32_t colour) {
  std::memcpy(dst, &colour, 4);
  return dst + 3;
}

inline uint8_t* put_pair(uint8_t* dst, uint64_t colours) {
  std::memcpy(dst, &colours, 8);
  return dst + 6;
}

inline uint64_t pair(uint32_t first, uint32_t second) {
  return first | uint64_t{second} << 24;
}

// Four pairs (eight pixels, 24 bytes) as three whole 64-bit stores.
inline uint8_t* put_eight(uint8_t* dst, uint64_t p0, uint64_t p1, uint64_t p2, uint64_t p3) {
  const uint64_t w0 = p0 | p1 << 48, w1 = p1 >> 16 | p2 << 32, w2 = p2 >> 32 | p3 << 16;
  std::memcpy(dst, &w0, 8);
  std::memcpy(dst + 8, &w1, 8);
  std::memcpy(dst + 16, &w2, 8);
  return dst + 24;
}

// Byte -> eight 4-bit lanes, lane j holding bit 7 - j of the byte in its bit 0: or-ing the
// four planes' entries shifted by the plane number gives eight 4-bit pixels at once.
struct SpreadTable {
  std::array<uint32_t, 256> lanes{};
  constexpr SpreadTable() {
    for (int b = 0; b < 256; ++b) {
      uint32_t v = 0;
      for (int j = 0; j < 8; ++j) {
        if (b & (0x80 >> j)) v |= 1u << (4 * j);
      }
      lanes[b] = v;
    }
  }
};
constexpr SpreadTable kSpread;

// Eight 4-bit pixels of one character clock, the first in the low nibble.
inline uint32_t planar_pixels(uint32_t word) {
  return kSpread.lanes[plane(word, 0)] | kSpread.lanes[plane(word, 1)] << 1 |
         kSpread.lanes[plane(word, 2)] << 2 | kSpread.lanes[plane(word, 3)] << 3;
}

// Each plane byte gives two pixels, its high half first.
inline uint32_t halves_pixels(uint32_t word) {
  return ((word >> 4) & 0x0F0F0F0Fu) | ((word & 0x0F0F0F0Fu) << 4);
}

// 2-bit pixels: four from plane 0 (low bits) with plane 2 (high bits), then four from 1 and 3.
inline uint32_t interleaved_pixels(uint32_t word) {
  uint32_t pixels = 0;
  for (int j = 0; j < 8; ++j) {
    const int src = j < 4 ? 0 : 1;
    const int at = 6 - 2 * (j & 3);
    const uint32_t low = (plane(word, src) >> at) & 3;
    const uint32_t high = (plane(word, src + 2) >> at) & 3;
    pixels |= (low | (high << 2)) << (4 * j);
  }
  return pixels;
}

template <uint32_t (*pixels_of)(uint32_t)>
void draw_four_bit(const FrameSetup& frame, const Fetch& in, const uint32_t*, uint8_t* out,
                   TimedInputs&) {
  const uint64_t* const pairs = frame.colours.pairs.data();
  const uint32_t* w = in.words;
  const ptrdiff_t stride = in.stride;
  const int count = in.count;
  if (frame.dots == 8) {
    for (int c = 0; c < count; ++c, w += stride) {
      const uint32_t pixels = pixels_of(*w);
      out = put_eight(out, pairs[pixels & 0xFF], pairs[(pixels >> 8) & 0xFF],
                      pairs[(pixels >> 16) & 0xFF], pairs[pixels >> 24]);
    }
    return;
  }
  const uint32_t ninth = frame.colours.attribute[0];
  for (int c = 0; c < count; ++c, w += stride) {
    const uint32_t pixels = pixels_of(*w);
    out = put_pair(out, pairs[pixels & 0xFF]);
    out = put_pair(out, pairs[(pixels >> 8) & 0xFF]);
    out = put_pair(out, pairs[(pixels >> 16) & 0xFF]);
    out = put_pair(out, pairs[pixels >> 24]);
    out = put(out, ninth);
  }
}

void draw_eight_bit(const FrameSetup& frame, const Fetch& in, const uint32_t*, uint8_t* out,
                    TimedInputs&) {
  const uint32_t* const colour = frame.colours.direct.data();
  // The plane bytes are read as bytes: word c's plane p is byte 4 c + p in memory order.
  const uint8_t* b = reinterpret_cast<const uint8_t*>(in.words);
  static_assert(std::endian::native == std::endian::little);
  const ptrdiff_t step = 4 * in.stride;
  const int count = in.count;
  int c = 0;
  for (; c + 1 < count; c += 2, b += 2 * step) {
    const uint8_t* n = b + step;
    out = put_eight(out, pair(colour[b[0]], colour[b[1]]), pair(colour[b[2]], colour[b[3]]),
                    pair(colour[n[0]], colour[n[1]]), pair(colour[n[2]], colour[n[3]]));
  }
  if (c < count) {
    out = put_pair(out, pair(colour[b[0]], colour[b[1]]));
    put_pair(out, pair(colour[b[2]], colour[b[3]]));
  }
}

// Text: plane 0 holds the character code, plane 1 its attribute, plane 2 the glyphs.
void draw_text(const FrameSetup& frame, const Fetch& in, const uint32_t* memory, uint8_t* out,
               TimedInputs& timed) {
  // Stores through `out` may alias anything, so what the loop reads is copied here first.
  const TextLook t = frame.text;
  const std::array<uint32_t, 16> colour = frame.colours.attribute;
  const int row = in.row_scan;
  const bool cursor_row = t.cursor_enabled && row >= t.cursor_start && row <= t.cursor_end;
  const bool underline_row = row == t.underline_row;
  const bool nine_dots = frame.dots == 9;
  const int ma_shift = frame.addressing.ma_shift;
  const uint16_t row_start = in.row_start;
  const uint32_t* w = in.words;
  const ptrdiff_t stride = in.stride;
  const int count = in.count;
  bool blinking = false, cursor = false;
  for (int c = 0; c < count; ++c, w += stride) {
    const uint8_t code = plane(*w, 0);
    const uint8_t attr = plane(*w, 1);
    const uint16_t glyph_at = static_cast<uint16_t>(
        ((attr & r::kTextFontSelect) ? t.font_a : t.font_b) + code * 32 + row);
    uint32_t bits = plane(memory[glyph_at], 2);
    uint8_t background = attr >> 4;
    if (t.blink) {
      background &= 7;
      if (attr & r::kTextBlink) {
        blinking = true;
        if (!t.characters_shown) bits = 0;
      }
    }
    if (underline_row && (attr & r::kTextUnderlineMask) == r::kTextUnderlined) bits = 0xFF;
    if (cursor_row && static_cast<uint16_t>(row_start + (c >> ma_shift)) == t.cursor_address) {
      cursor = true;
      if (t.cursor_on) bits = 0xFF;
    }
    bits <<= 1;  // the ninth dot in bit 0
    if (t.line_graphics && code >= 0xC0 && code <= 0xDF) bits |= (bits >> 1) & 1;
    const uint32_t f = colour[attr & r::kTextForeground];
    const uint32_t b = colour[background];
    for (int d = 0; d < 8; ++d) out = put(out, (bits & (0x100u >> d)) ? f : b);
    if (nine_dots) out = put(out, (bits & 1) ? f : b);
  }
  if (blinking) timed.blinking_text = true;
  if (cursor) timed.cursor = true;
}

}  // namespace

LineDrawer line_drawer(DotFormat format) {
#if defined(__x86_64__)
  static const bool avx2 = has_avx2();
  if (format == DotFormat::kPlanar && avx2) return &draw_planar_avx2;
#endif
  return portable_line_drawer(format);
}

LineDrawer portable_line_drawer(DotFormat format) {
  switch (format) {
    case DotFormat::kText:
      return &draw_text;
    case DotFormat::kEightBit:
      return &draw_eight_bit;
    case DotFormat::kHalves:
      return &draw_four_bit<halves_pixels>;
    case DotFormat::kInterleaved:
      return &draw_four_bit<interleaved_pixels>;
    case DotFormat::kPlanar:
      break;
  }
  return &draw_four_bit<planar_pixels>;
}

// Doubleword: MA rotated left by two; byte: MA itself; word: MA shifted left by one with MA bit
// 15 or 13 in bit 0. Then row-scan bits may replace offset bits 13 and 14.
uint16_t Addressing::offset(uint16_t ma, int row_scan) const {
  uint32_t o = 0;
  switch (unit) {
    case Unit::kDoubleword:
      o = ((ma << 2) & 0xFFFCu) | ((ma >> 14) & 3u);
      break;
    case Unit::kByte:
      o = ma;
      break;
    case Unit::kWord:
      o = ((ma << 1) & 0xFFFEu) | (word_bit15 ? (ma >> 15) & 1u : (ma >> 13) & 1u);
      break;
  }
  if (row_bit13) o = (o & ~0x2000u) | ((row_scan & 1u) << 13);
  if (row_bit14) o = (o & ~0x4000u) | ((row_scan & 2u) << 13);
  return static_cast<uint16_t>(o);
}

Fetch fetch_line(const Addressing& a, const uint32_t* memory, uint16_t row_start, int row_scan,
                 int count, uint32_t* buffer) {
  Fetch f;
  f.count = count;
  f.row_start = row_start;
  f.row_scan = row_scan;
  // Offsets run evenly while MA steps once a character clock, no row-scan bit replaces an
  // address bit and the MA bits that the unit moves stay the same along the line.
  if (count > 0 && a.ma_shift == 0 && !a.row_bit13 && !a.row_bit14) {
    const unsigned last = row_start + static_cast<unsigned>(count - 1);
    bool even = false;
    switch (a.unit) {
      case Addressing::Unit::kByte:
        even = last <= 0xFFFF;
        f.stride = 1;
        break;
      case Addressing::Unit::kDoubleword:
        even = (row_start >> 14) == (last >> 14);
        f.stride = 4;
        break;
      case Addressing::Unit::kWord:
        even = (row_start >> 13) == (last >> 13);
        f.stride = 2;
        break;
    }
    if (even) {
      f.words = memory + a.offset(row_start, row_scan);
      return f;
    }
  }
  for (int c = 0; c < count; ++c) {
    buffer[c] = memory[a.offset(static_cast<uint16_t>(row_start + (c >> a.ma_shift)), row_scan)];
  }
  f.words = buffer;
  f.stride = 1;
  return f;
}

}  // namespace pc::scan
