// Scan-out: one frame from the register state at this moment, line by line as the CRTC walks
// memory. Every mode goes through the same address generator (start address, byte and pel
// panning, offset, maximum scan line, double scan, line compare, byte/word/doubleword
// addressing and the CR17 address substitutions); only the way a character clock's four plane
// bytes become dots differs between text, 16-colour and 256-colour output.
#include <algorithm>
#include <cstring>

#include "pc/vga.h"

namespace pc {

namespace {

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

constexpr uint16_t kFontBases[8] = {0x0000, 0x4000, 0x8000, 0xC000, 0x2000, 0x6000, 0xA000, 0xE000};

inline uint8_t plane(uint32_t word, int p) {
  return static_cast<uint8_t>(word >> (8 * p));
}

// Pixels are packed R | G << 8 | B << 16 and stored four (or, in pairs, eight) bytes at a time
// into a line buffer with slack, three bytes apart.
inline uint8_t* put(uint8_t* dst, uint32_t colour) {
  std::memcpy(dst, &colour, 4);
  return dst + 3;
}

inline uint8_t* put_pair(uint8_t* dst, uint64_t colours) {
  std::memcpy(dst, &colours, 8);
  return dst + 6;
}

// Text blinks from the frame count: characters 16 frames shown, 16 hidden; the cursor 8 on, 8 off.
inline bool characters_shown(int64_t frames) {
  return ((frames >> 4) & 1) == 0;
}
inline bool cursor_on(int64_t frames) {
  return ((frames >> 3) & 1) == 0;
}

}  // namespace

void Vga::scan_out(std::vector<uint8_t>& rgb, int& width, int& height) const {
  scan(rgb, width, height);
}

bool Vga::scan_out_if_changed(std::vector<uint8_t>& rgb, int& width, int& height) {
  if (!picture_changed_ && !timed_inputs_changed()) return false;
  scanned_inputs_ = scan(rgb, width, height);
  scanned_frames_ = frames_elapsed();
  picture_changed_ = false;
  return true;
}

bool Vga::timed_inputs_changed() const {
  if (!scanned_inputs_.blinking_text && !scanned_inputs_.cursor) return false;
  const int64_t frames = frames_elapsed();
  return (scanned_inputs_.blinking_text &&
          characters_shown(frames) != characters_shown(scanned_frames_)) ||
         (scanned_inputs_.cursor && cursor_on(frames) != cursor_on(scanned_frames_));
}

Vga::TimedInputs Vga::scan(std::vector<uint8_t>& rgb, int& width, int& height) const {
  TimedInputs timed;
  const bool eight_bit = attribute_[0x10] & 0x40;
  const bool text = !(graphics_[6] & 0x01);
  const int dots = (sequencer_[1] & 0x01) ? 8 : 9;
  const int chars = static_cast<int>(std::min<int64_t>(crtc_[0x01] + 1, crtc_[0x00] + 5));
  const int char_pixels = eight_bit ? 4 : dots;
  width = chars * char_pixels;
  height = timing_.display_lines;
  rgb.resize(static_cast<size_t>(width) * height * 3);

  // Sequencer in reset, screen off, palette owned by the CPU or syncs stopped: black.
  const bool running = (sequencer_[0] & 3) == 3 && !(sequencer_[1] & 0x20) &&
                       (attribute_index_ & 0x20) && (crtc_[0x17] & 0x80);
  if (!running) {
    std::fill(rgb.begin(), rgb.end(), uint8_t{0});
    return timed;
  }

  // Colours of this frame: the DAC through the PEL mask, and the attribute path for 4-bit
  // values (colour plane enable, palette, P54S and colour select).
  auto host = [this](uint8_t index) {
    const uint8_t* c = &dac_[index * 3];
    auto up = [](uint8_t v) { return static_cast<uint32_t>((v << 2) | (v >> 4)); };
    return up(c[0]) | up(c[1]) << 8 | up(c[2]) << 16;
  };
  const uint8_t mode_control = attribute_[0x10];
  const uint8_t plane_enable = attribute_[0x12] & 0x0F;
  const uint8_t colour_select = attribute_[0x14];
  std::array<uint32_t, 16> colour16{};
  for (int v = 0; v < 16; ++v) {
    const uint8_t p = attribute_[v & plane_enable];
    uint8_t index = static_cast<uint8_t>((p & 0x0F) | ((colour_select & 0x0C) << 4));
    index |= (mode_control & 0x80) ? (colour_select & 0x03) << 4 : (p & 0x30);
    colour16[v] = host(index & pel_mask_);
  }
  // Two neighbouring 4-bit pixels (the first in the low nibble) as six bytes of colour.
  std::array<uint64_t, 256> pairs{};
  for (int v = 0; v < 256; ++v) {
    pairs[v] = colour16[v & 0x0F] | uint64_t{colour16[v >> 4]} << 24;
  }
  std::array<uint32_t, 256> colour256{};
  if (eight_bit) {
    const uint8_t enable8 = static_cast<uint8_t>(plane_enable | (plane_enable << 4));
    for (int v = 0; v < 256; ++v)
      colour256[v] = host(static_cast<uint8_t>(v & enable8 & pel_mask_));
  }

  // Address generator settings.
  const uint8_t mode17 = crtc_[0x17];
  const bool doubleword = crtc_[0x14] & 0x40;
  const bool byte_mode = mode17 & 0x40;
  const int ma_shift = (crtc_[0x14] & 0x20) ? 2 : (mode17 & 0x08) ? 1 : 0;
  const int max_scan = crtc_[0x09] & 0x1F;
  const bool scan_double = crtc_[0x09] & 0x80;
  const uint16_t row_step = static_cast<uint16_t>(2 * crtc_[0x13]);
  const int line_compare = crtc_[0x18] | ((crtc_[0x07] & 0x10) << 4) | ((crtc_[0x09] & 0x40) << 3);
  auto fetch_offset = [&](uint16_t ma, int row_scan) -> uint16_t {
    uint32_t o = 0;
    if (doubleword) {
      o = ((ma << 2) & 0xFFFCu) | ((ma >> 14) & 3u);
    } else if (byte_mode) {
      o = ma;
    } else {
      o = ((ma << 1) & 0xFFFEu) | ((mode17 & 0x20) ? (ma >> 15) & 1u : (ma >> 13) & 1u);
    }
    if (!(mode17 & 0x01)) o = (o & ~0x2000u) | ((row_scan & 1u) << 13);
    if (!(mode17 & 0x02)) o = (o & ~0x4000u) | ((row_scan & 2u) << 13);
    return static_cast<uint16_t>(o);
  };

  // Pel panning in pixels of this output.
  const int pel = attribute_[0x13] & 0x0F;
  int pan = 0;
  if (eight_bit) {
    pan = (pel & 7) >> 1;
  } else if (dots == 9) {
    pan = pel < 8 ? pel + 1 : 0;
  } else {
    pan = pel & 7;
  }

  // Text: fonts, cursor and blink.
  const uint8_t map_select = sequencer_[3];
  const uint16_t font_a = kFontBases[((map_select >> 3) & 4) | ((map_select >> 2) & 3)];
  const uint16_t font_b = kFontBases[((map_select >> 2) & 4) | (map_select & 3)];
  const int64_t frames = frames_elapsed();
  const bool blink_enabled = mode_control & 0x08;
  const bool blink_on = characters_shown(frames);
  const int cursor_start = crtc_[0x0A] & 0x1F;
  const int cursor_end = crtc_[0x0B] & 0x1F;
  const bool cursor_enabled = !(crtc_[0x0A] & 0x20) && cursor_end >= cursor_start;
  const bool cursor_shown = cursor_on(frames);
  const uint16_t cursor_ma =
      static_cast<uint16_t>(((crtc_[0x0E] << 8) | crtc_[0x0F]) + ((crtc_[0x0B] >> 5) & 3));
  const int underline_row = crtc_[0x14] & 0x1F;
  const bool line_graphics = mode_control & 0x04;

  // How a character clock's four plane bytes become dots.
  enum class Dots { kText, kEightBit, kPlanar, kNibbles, kInterleaved };
  const uint8_t gc_mode = graphics_[5];
  const Dots kind = text               ? Dots::kText
                    : eight_bit        ? Dots::kEightBit
                    : (gc_mode & 0x40) ? Dots::kNibbles
                    : (gc_mode & 0x20) ? Dots::kInterleaved
                                       : Dots::kPlanar;
  const int fetch_chars = chars + 1;  // one more for panning
  std::vector<uint32_t> words(static_cast<size_t>(fetch_chars));
  std::vector<uint16_t> addresses(static_cast<size_t>(fetch_chars));
  std::vector<uint8_t> line(static_cast<size_t>(fetch_chars) * 9 * 3 + 8);

  uint16_t row_start = static_cast<uint16_t>(start_address() + ((crtc_[0x08] >> 5) & 3));
  int row_scan = crtc_[0x08] & 0x1F;
  bool scan_phase = false;
  bool split = false;
  const size_t row_bytes = static_cast<size_t>(width) * 3;
  int last_row_start = -1, last_row_scan = -1, last_shift = -1;

  for (int y = 0; y < height; ++y) {
    uint8_t* const out = rgb.data() + static_cast<size_t>(y) * row_bytes;
    const int shift = (split && (mode_control & 0x20)) ? 0 : pan;
    // A line fetched from the same row with the same panning repeats the one above.
    if (row_start == last_row_start && row_scan == last_row_scan && shift == last_shift) {
      std::memcpy(out, out - row_bytes, row_bytes);
    } else {
      for (int c = 0; c < fetch_chars; ++c) {
        addresses[c] = static_cast<uint16_t>(row_start + (c >> ma_shift));
        words[c] = memory_[fetch_offset(addresses[c], row_scan)];
      }
      uint8_t* dst = line.data();
      switch (kind) {
        case Dots::kText:
          for (int c = 0; c < fetch_chars; ++c) {
            const uint32_t word = words[c];
            const uint8_t code = plane(word, 0);
            const uint8_t attr = plane(word, 1);
            const uint16_t glyph_at =
                static_cast<uint16_t>(((attr & 0x08) ? font_a : font_b) + code * 32 + row_scan);
            uint32_t bits = plane(memory_[glyph_at], 2);
            uint8_t fg = attr & 0x0F;
            uint8_t bg = attr >> 4;
            if (blink_enabled) {
              bg &= 7;
              if (attr & 0x80) {
                timed.blinking_text = true;
                if (!blink_on) bits = 0;
              }
            }
            if ((attr & 0x77) == 0x01 && row_scan == underline_row) bits = 0xFF;
            if (cursor_enabled && addresses[c] == cursor_ma && row_scan >= cursor_start &&
                row_scan <= cursor_end) {
              timed.cursor = true;
              if (cursor_shown) {
                bits = 0xFF;
                fg = attr & 0x0F;
              }
            }
            bits <<= 1;  // ninth column
            if (line_graphics && code >= 0xC0 && code <= 0xDF) bits |= (bits >> 1) & 1;
            const uint32_t f = colour16[fg];
            const uint32_t b = colour16[bg];
            for (int d = 0; d < dots; ++d) dst = put(dst, (bits & (0x100u >> d)) ? f : b);
          }
          break;
        case Dots::kEightBit:
          for (int c = 0; c < fetch_chars; ++c) {
            const uint32_t word = words[c];
            dst = put(dst, colour256[plane(word, 0)]);
            dst = put(dst, colour256[plane(word, 1)]);
            dst = put(dst, colour256[plane(word, 2)]);
            dst = put(dst, colour256[plane(word, 3)]);
          }
          break;
        default:
          for (int c = 0; c < fetch_chars; ++c) {
            const uint32_t word = words[c];
            uint32_t pixels = 0;
            if (kind == Dots::kPlanar) {
              pixels = kSpread.lanes[plane(word, 0)] | kSpread.lanes[plane(word, 1)] << 1 |
                       kSpread.lanes[plane(word, 2)] << 2 | kSpread.lanes[plane(word, 3)] << 3;
            } else if (kind == Dots::kNibbles) {  // each byte gives two 4-bit dots, high first
              for (int p = 0; p < 4; ++p) {
                const uint32_t b = plane(word, p);
                pixels |= ((b >> 4) | ((b & 0x0F) << 4)) << (8 * p);
              }
            } else {  // interleaved: 2-bit pixels from planes 0/2, then 1/3
              for (int j = 0; j < 8; ++j) {
                const int src = j < 4 ? 0 : 1;
                const int at = 6 - 2 * (j & 3);
                const uint32_t low = (plane(word, src) >> at) & 3;
                const uint32_t high = (plane(word, src + 2) >> at) & 3;
                pixels |= (low | (high << 2)) << (4 * j);
              }
            }
            for (int j = 0; j < 4; ++j) dst = put_pair(dst, pairs[(pixels >> (8 * j)) & 0xFF]);
            if (dots == 9) dst = put(dst, colour16[0]);
          }
          break;
      }
      std::memcpy(out, line.data() + shift * 3, row_bytes);
      last_row_start = row_start;
      last_row_scan = row_scan;
      last_shift = shift;
    }

    // Move to the next scan line.
    if (y == line_compare) {
      row_start = 0;
      row_scan = 0;
      scan_phase = false;
      split = true;
      continue;
    }
    if (scan_double) {
      scan_phase = !scan_phase;
      if (scan_phase) continue;
    }
    if (row_scan == max_scan) {
      row_scan = 0;
      row_start = static_cast<uint16_t>(row_start + row_step);
    } else {
      row_scan = (row_scan + 1) & 0x1F;
    }
  }
  return timed;
}

}  // namespace pc
