// The frame's set-up for scan-out, read once from the registers: size, dot format, the colour
// tables from the DAC and the attribute controller, the address generator, panning, the split
// and the text look.
#include <algorithm>

#include "hw/dac.h"
#include "hw/vga_registers.h"
#include "pc/vga_scan_out.h"

namespace pc {

namespace r = hw::vga;

namespace {

// Indexed by a three-bit font number. Entries 0-3 lie 4000h apart, and entries 4-7 are the same
// places plus 2000h.
constexpr uint16_t kFontBases[8] = {0x0000, 0x4000, 0x8000, 0xC000, 0x2000, 0x6000, 0xA000, 0xE000};

// Text blinks from the frame count: characters 16 frames shown, 16 hidden; the cursor 8 on, 8 off.
constexpr bool characters_shown(int64_t frames) {
  return ((frames >> 4) & 1) == 0;
}
constexpr bool cursor_on(int64_t frames) {
  return ((frames >> 3) & 1) == 0;
}

}  // namespace

// Compares blink phases, not frame counts, and only for what the last scan drew. With a cursor
// scanned at frame 5, frame 9 counts as changed (phase 0 to 1), but frame 20 does not, as the
// cursor is shown again and the picture would be the same.
bool Vga::timed_inputs_changed() const {
  if (!scanned_inputs_.blinking_text && !scanned_inputs_.cursor) return false;
  const int64_t frames = frames_elapsed();
  return (scanned_inputs_.blinking_text &&
          characters_shown(frames) != characters_shown(scanned_frames_)) ||
         (scanned_inputs_.cursor && cursor_on(frames) != cursor_on(scanned_frames_));
}

// Size comes before the early return, because scan() needs width and height even for a black
// frame. f.dots must be set before set_up_addressing, which chooses the panning rule by it.
void Vga::set_up_frame(scan::FrameSetup& f) const {
  const uint8_t ac_mode = attribute_[r::kAcModeControl];
  const bool eight_bit = ac_mode & r::kAcMode8BitColor;
  const uint8_t clocking = sequencer_[r::kSeqClockingMode];
  f.dots = (clocking & r::kClockingDots8) ? 8 : 9;
  // The display cannot outlast the line: end 79 and total 95 give min(80, 100) = 80 clocks. An
  // 8-bit register limits this to 256, so with the extra clock of a panned line it just fits the
  // 257 words scan() sets aside.
  f.chars = std::min(crtc_[r::kCrtcHorizontalDisplayEnd] + 1, crtc_[r::kCrtcHorizontalTotal] + 5);
  f.char_pixels = eight_bit ? 4 : f.dots;
  f.width = f.chars * f.char_pixels;
  f.height = timing_.display_lines;
  // Sequencer in reset, screen off, palette owned by the CPU or syncs stopped: black.
  f.running = (sequencer_[r::kSeqReset] & 3) == 3 && !(clocking & r::kClockingScreenOff) &&
              (attribute_index_ & r::kAcPaletteAddressSource) &&
              (crtc_[r::kCrtcModeControl] & r::kModeControlEnable);
  if (!f.running) return;

  const uint8_t gc_mode = graphics_[r::kGcMode];
  // The order decides: a clear graphics bit means text whatever the rest say, and 8-bit colour is
  // tested before the shift modes, so kHalves is reached only without it.
  f.format = !(graphics_[r::kGcMiscellaneous] & r::kMiscGraphics) ? scan::DotFormat::kText
             : eight_bit                                          ? scan::DotFormat::kEightBit
             : (gc_mode & r::kModeShift256)                       ? scan::DotFormat::kHalves
             : (gc_mode & r::kModeShiftInterleave)                ? scan::DotFormat::kInterleaved
                                                                  : scan::DotFormat::kPlanar;
  // scan() draws straight into the frame only when this is set. Text and 9-dot lines go through
  // its line buffer.
  f.whole_stores =
      f.format == scan::DotFormat::kEightBit || (f.format != scan::DotFormat::kText && f.dots == 8);
  set_up_colours(f.colours, eight_bit);
  set_up_addressing(f);
  if (f.format == scan::DotFormat::kText) set_up_text(f.text);
}

// The DAC through the PEL mask, and the attribute path for 4-bit values (colour plane
// enable, palette, P54S and colour select).
void Vga::set_up_colours(scan::Colours& c, bool eight_bit) const {
  // Red takes the lowest byte, so a little-endian store of the result puts the bytes down in RGB
  // order.
  auto host = [this](unsigned index) {
    const uint8_t* dac = &dac_[index * 3];
    return uint32_t{hw::widen_dac(dac[0])} | uint32_t{hw::widen_dac(dac[1])} << 8 |
           uint32_t{hw::widen_dac(dac[2])} << 16;
  };
  const uint8_t ac_mode = attribute_[r::kAcModeControl];
  const uint8_t plane_enable = attribute_[r::kAcColorPlaneEnable] & r::kColorPlaneEnableMask;
  const uint8_t colour_select = attribute_[r::kAcColorSelect];
  for (unsigned v = 0; v < 16; ++v) {
    const uint8_t p = attribute_[v & plane_enable];
    // With palette entry 24h and colour select 05h, bits 6-7 give 40h. If P54S is set, bits 4-5
    // come from colour select and the index is 54h; otherwise they come from the palette entry and
    // it is 64h.
    unsigned index = (p & 0x0F) | ((colour_select & r::kColorSelect76) << 4);
    index |= (ac_mode & r::kAcModeP54Select) ? (colour_select & r::kColorSelect54) << 4
                                             : (p & r::kPaletteBits54);
    c.attribute[v] = host(index & pel_mask_);
    for (int k = 0; k < 3; ++k)
      c.components[k][v] = static_cast<uint8_t>(c.attribute[v] >> (8 * k));
  }
  for (unsigned v = 0; v < 256; ++v) {
    // The second pixel starts at bit 24, right after the first one's three bytes, so the low six
    // bytes hold two RGB pixels. For v = 21h, colour 1 comes first, then colour 2.
    c.pairs[v] = c.attribute[v & 0x0F] | uint64_t{c.attribute[v >> 4]} << 24;
  }
  if (eight_bit) {
    // The four plane enable bits act on both nibbles of an 8-bit value: 7 becomes 77h. The palette
    // registers are bypassed here.
    const unsigned enable8 = plane_enable | (plane_enable << 4);
    for (unsigned v = 0; v < 256; ++v) c.direct[v] = host(v & enable8 & pel_mask_);
  }
}

// The address generator, the rows, panning and the split.
void Vga::set_up_addressing(scan::FrameSetup& f) const {
  const uint8_t mode17 = crtc_[r::kCrtcModeControl];
  const uint8_t underline = crtc_[r::kCrtcUnderlineLocation];
  scan::Addressing& a = f.addressing;
  // Doubleword addressing overrides the byte mode bit, just as count-by-4 overrides count-by-2
  // below.
  a.unit = (underline & r::kUnderlineDoubleword) ? scan::Addressing::Unit::kDoubleword
           : (mode17 & r::kModeControlByteMode)  ? scan::Addressing::Unit::kByte
                                                 : scan::Addressing::Unit::kWord;
  a.word_bit15 = mode17 & r::kModeControlAddressWrap;
  a.ma_shift = (underline & r::kUnderlineCountBy4) ? 2 : (mode17 & r::kModeControlCountBy2) ? 1 : 0;
  // These two register bits work inverted: set keeps the plain address bit, clear lets the row
  // scan replace it.
  a.row_bit13 = !(mode17 & r::kModeControlMap13);
  a.row_bit14 = !(mode17 & r::kModeControlMap14);

  const uint8_t preset = crtc_[r::kCrtcPresetRowScan];
  const uint8_t max_scan = crtc_[r::kCrtcMaximumScanLine];
  const uint8_t overflow = crtc_[r::kCrtcOverflow];
  f.start = static_cast<uint16_t>(start_address() + ((preset & r::kPresetBytePanningMask) >> 5));
  f.preset_row_scan = preset & r::kPresetRowScanMask;
  f.max_scan = max_scan & r::kMaxScanLineMask;
  f.scan_double = max_scan & r::kMaxScanLineDoubleScan;
  f.row_step = static_cast<uint16_t>(2 * crtc_[r::kCrtcOffset]);
  // Ten bits from three registers. All set gives 1023, which a 480-line frame does not reach, so
  // it has no split.
  f.line_compare = crtc_[r::kCrtcLineCompare] |
                   ((overflow & r::kOverflowLineCompare8) ? 0x100 : 0) |
                   ((max_scan & r::kMaxScanLineLineCompare9) ? 0x200 : 0);
  const uint8_t ac_mode = attribute_[r::kAcModeControl];
  const int pel = attribute_[r::kAcHorizontalPelPanning] & r::kPelPanningMask;
  // In 8-bit colour two pel steps make one pixel, so 6 pans by 3. With 9 dots, 0-7 pan by 1-8 and
  // 8 upwards means none. The result stays below one character clock, which is why scan() fetches
  // just one extra.
  f.pan = (ac_mode & r::kAcMode8BitColor) ? (pel & 7) >> 1
          : f.dots == 9                   ? (pel < 8 ? pel + 1 : 0)
                                          : pel & 7;
  f.split_pans = !(ac_mode & r::kAcModePanCompatibility);
}

// Fonts, blink, cursor and underline.
void Vga::set_up_text(scan::TextLook& t) const {
  const uint8_t map_select = sequencer_[r::kSeqCharacterMapSelect];
  // Each font number has its high bit apart from the low two: bit 5 with bits 2-3 for font_a, bit
  // 4 with bits 0-1 for font_b. A value of 10h gives font_a 0000h and font_b entry 4, 2000h.
  t.font_a = kFontBases[((map_select >> 3) & 4) | ((map_select >> 2) & 3)];
  t.font_b = kFontBases[((map_select >> 2) & 4) | (map_select & 3)];
  const uint8_t ac_mode = attribute_[r::kAcModeControl];
  const int64_t frames = frames_elapsed();
  t.blink = ac_mode & r::kAcModeBlink;
  t.characters_shown = characters_shown(frames);
  const uint8_t cursor_start = crtc_[r::kCrtcCursorStart];
  const uint8_t cursor_end = crtc_[r::kCrtcCursorEnd];
  t.cursor_start = cursor_start & r::kCursorLineMask;
  t.cursor_end = cursor_end & r::kCursorLineMask;
  // A start line below the end line in the cell would leave no rows to draw, so that counts as no
  // cursor.
  t.cursor_enabled = !(cursor_start & r::kCursorDisable) && t.cursor_end >= t.cursor_start;
  t.cursor_on = cursor_on(frames);
  t.cursor_address = static_cast<uint16_t>(
      ((crtc_[r::kCrtcCursorLocationHigh] << 8) | crtc_[r::kCrtcCursorLocationLow]) +
      ((cursor_end & r::kCursorSkewMask) >> 5));
  t.underline_row = crtc_[r::kCrtcUnderlineLocation] & r::kUnderlineLocationMask;
  t.line_graphics = ac_mode & r::kAcModeLineGraphics;
}

}  // namespace pc
