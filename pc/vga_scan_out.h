#pragma once
// Scan-out, inside the VGA: one frame's set-up, worked out once from the registers, and the
// line drawers that turn the fetched character clocks of a scan line into dots, one drawer
// per dot format. Only the VGA's own files include this.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/vga.h"

namespace pc::scan {

// How a character clock's four plane bytes become dots.
enum class DotFormat {
  kText,         // plane 0 code, plane 1 attribute, glyph from plane 2
  kEightBit,     // four 8-bit pixels, plane 0 leftmost (chain-4 and unchained alike)
  kPlanar,       // eight 4-bit pixels, one bit from each plane
  kHalves,       // 256-colour shift without 8-bit colour: each byte two 4-bit pixels
  kInterleaved,  // 2-bit pixels from planes 0 and 2, then from 1 and 3
};

// Host colours of the frame, R | G << 8 | B << 16.
struct Colours {
  std::array<uint32_t, 16> attribute{};  // 4-bit values through the attribute path and the DAC
  std::array<uint64_t, 256> pairs{};     // two 4-bit pixels, the first in the low nibble
  std::array<uint32_t, 256> direct{};    // 8-bit values through plane enable, PEL mask, DAC
  // The attribute colours by component (red, green, blue), for vector table lookups.
  std::array<std::array<uint8_t, 16>, 3> components{};
};

struct TextLook {
  uint16_t font_a = 0;  // plane-2 glyph bases for attribute bit 3 set and clear
  uint16_t font_b = 0;
  bool blink = false;            // attribute bit 7 blinks (else background intensity)
  bool characters_shown = true;  // the blink phase of this frame
  bool cursor_enabled = false;   // not disabled and a non-empty line range
  bool cursor_on = false;        // the cursor's blink phase of this frame
  int cursor_start = 0;
  int cursor_end = 0;
  uint16_t cursor_address = 0;  // memory address of the cursor's cell, skew included
  int underline_row = 0;
  bool line_graphics = false;  // codes C0h-DFh copy their eighth dot into the ninth
};

// The CRTC's memory address generator: memory address (MA) to plane offset.
struct Addressing {
  enum class Unit { kDoubleword, kWord, kByte };
  Unit unit = Unit::kByte;
  bool word_bit15 = false;  // word mode: MA bit 15 (else bit 13) becomes offset bit 0
  int ma_shift = 0;         // MA advances every 1, 2 or 4 character clocks
  bool row_bit13 = false;   // row-scan bit 0 replaces offset bit 13
  bool row_bit14 = false;   // row-scan bit 1 replaces offset bit 14

  uint16_t offset(uint16_t ma, int row_scan) const;
};

// The character clocks of one scan line: word c at words[c * stride].
struct Fetch {
  const uint32_t* words = nullptr;
  ptrdiff_t stride = 1;
  int count = 0;
  uint16_t row_start = 0;  // MA of the first character clock
  int row_scan = 0;
};

struct FrameSetup {
  int width = 0;
  int height = 0;
  int chars = 0;             // character clocks displayed a line
  int dots = 8;              // dots a character clock in 4-bit and text formats (8 or 9)
  int char_pixels = 8;       // output pixels a character clock
  bool whole_stores = true;  // the drawer stores whole words of exactly char_pixels pixels
  bool running = false;      // otherwise the frame is black
  DotFormat format = DotFormat::kPlanar;
  Colours colours;
  TextLook text;
  Addressing addressing;
  int pan = 0;             // pel panning in output pixels
  bool split_pans = true;  // panning continues below the line compare split
  uint16_t start = 0;      // start address plus byte panning
  int preset_row_scan = 0;
  int max_scan = 0;
  bool scan_double = false;
  uint16_t row_step = 0;  // MA from one character row to the next
  int line_compare = 0;
};

// Draws `fetch.count` character clocks into `out`, which has room for 8 bytes past them.
// Text also notes in `timed` what it showed that blinks.
using LineDrawer = void (*)(const FrameSetup& frame, const Fetch& fetch, const uint32_t* memory,
                            uint8_t* out, TimedInputs& timed);
// The drawer for a dot format, the fastest this processor runs; portable_line_drawer gives the
// plain one, which draws the same bytes.
LineDrawer line_drawer(DotFormat format);
LineDrawer portable_line_drawer(DotFormat format);

#if defined(__x86_64__)
// 8-dot planar lines with AVX2 (vga_line_drawers_avx2.cpp), four character clocks at a time.
bool has_avx2();
void draw_planar_avx2(const FrameSetup& frame, const Fetch& fetch, const uint32_t* memory,
                      uint8_t* out, TimedInputs& timed);
#endif

// Fetches `count` character clocks of a line: straight from video memory when their offsets run
// evenly, otherwise gathered into `buffer` (room for `count` words).
Fetch fetch_line(const Addressing& addressing, const uint32_t* memory, uint16_t row_start,
                 int row_scan, int count, uint32_t* buffer);

}  // namespace pc::scan
