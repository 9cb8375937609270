#pragma once
// A VGA with its BIOS on a clock of the test's own, and helpers to program it through its
// ports and to look at scanned-out frames.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "hw/dac.h"
#include "hw/vga_registers.h"
#include "pc/vga.h"
#include "pc/video_bios.h"

namespace vga_test {

namespace vga = hw::vga;

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// The host colour of a 6-bit DAC entry.
inline Rgb host_colour(std::array<uint8_t, 3> dac) {
  return {hw::widen_dac(dac[0]), hw::widen_dac(dac[1]), hw::widen_dac(dac[2])};
}

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  Rgb at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

class Rig {
 public:
  Rig() = default;
  pc::Time now = 0;
  pc::Vga vga{now};
  pc::VideoBios bios{vga};

  Frame scan() const {
    Frame f;
    vga.scan_out(f.rgb, f.width, f.height);
    return f;
  }
  Rgb dac(uint8_t index) const { return host_colour(vga.dac_entry(index)); }

  void seq(uint8_t index, uint8_t value) {
    vga.out16(vga::kSequencerIndexPort, pair(index, value));
  }
  void crtc(uint8_t index, uint8_t value) { vga.out16(vga::kCrtcIndexPort, pair(index, value)); }
  void gc(uint8_t index, uint8_t value) { vga.out16(vga::kGraphicsIndexPort, pair(index, value)); }
  void ac(uint8_t index, uint8_t value) {
    vga.input_status1();
    vga.out8(vga::kAttributePort, index);
    vga.out8(vga::kAttributePort, value);
    vga.out8(vga::kAttributePort, 0x20);
  }
  void set_dac(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
    vga.out8(vga::kDacWriteIndexPort, index);
    vga.out8(vga::kDacDataPort, r);
    vga.out8(vga::kDacDataPort, g);
    vga.out8(vga::kDacDataPort, b);
  }
  void poke(uint16_t offset, uint8_t value) { vga.write(0xA0000u + offset, value); }
  uint8_t peek(uint16_t offset) { return vga.read(0xA0000u + offset); }

  // Mode 13h unchained, as the mode-X library programs it: the misc output value and the
  // CRTC lists (horizontal, vertical, scan mode), then the offset.
  void set_modex(uint8_t misc, std::initializer_list<std::pair<uint8_t, uint8_t>> crtc_list) {
    bios.set_mode(0x13);
    seq(0x04, 0x06);
    seq(0x00, 0x01);
    vga.out8(vga::kMiscOutputWritePort, misc);
    seq(0x00, 0x03);
    vga.out8(vga::kCrtcIndexPort, 0x11);
    vga.out8(vga::kCrtcDataPort, vga.in8(vga::kCrtcDataPort) & 0x7F);
    for (auto [i, v] : crtc_list) crtc(i, v);
    crtc(0x13, 0x28);
  }
  void set_modex_320x200() {
    set_modex(0x63, {{0x00, 0x5F},
                     {0x01, 0x4F},
                     {0x02, 0x50},
                     {0x03, 0x82},
                     {0x04, 0x54},
                     {0x05, 0x80},
                     {0x06, 0xBF},
                     {0x07, 0x1F},
                     {0x10, 0x9C},
                     {0x11, 0x8E},
                     {0x12, 0x8F},
                     {0x15, 0x96},
                     {0x16, 0xB9},
                     {0x09, 0x41},
                     {0x14, 0x00},
                     {0x17, 0xE3}});
  }
  void set_modex_320x240() {
    set_modex(0xE3, {{0x00, 0x5F},
                     {0x01, 0x4F},
                     {0x02, 0x50},
                     {0x03, 0x82},
                     {0x04, 0x54},
                     {0x05, 0x80},
                     {0x06, 0x0D},
                     {0x07, 0x3E},
                     {0x10, 0xEA},
                     {0x11, 0x8C},
                     {0x12, 0xDF},
                     {0x15, 0xE7},
                     {0x16, 0x06},
                     {0x09, 0x41},
                     {0x14, 0x00},
                     {0x17, 0xE3}});
  }

 private:
  static uint16_t pair(uint8_t index, uint8_t value) {
    return static_cast<uint16_t>(index | (value << 8));
  }
};

// Writes the frame as a PNG into $RETRACE_VGA_FRAMES (if set), for looking at by eye.
void save_png(const Frame& frame, const std::string& name);

}  // namespace vga_test
