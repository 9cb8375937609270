// int 10h AH=00h: the mode set, with the IBM-compatible register tables of modes 03h, 12h and
// 13h, their DAC tables, the memory clear a VGA BIOS performs and the text font load.
#include <array>
#include <cstddef>

#include "pc/video_bios.h"

#include "hw/vga_registers.h"

namespace pc {

namespace vga = hw::vga;

namespace {

struct ModeTable {
  uint8_t misc;
  std::array<uint8_t, 5> sequencer;
  std::array<uint8_t, 0x19> crtc;
  std::array<uint8_t, 9> graphics;
  std::array<uint8_t, 0x15> attribute;
};

constexpr ModeTable kMode03 = {
    0x67,
    {0x03, 0x00, 0x03, 0x00, 0x02},
    {0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x0F, 0xFF},
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A,
     0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x0C, 0x00, 0x0F, 0x08, 0x00},
};

constexpr ModeTable kMode12 = {
    0xE3,
    {0x03, 0x01, 0x0F, 0x00, 0x06},
    {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0B, 0x3E, 0x00, 0x40, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0xEA, 0x8C, 0xDF, 0x28, 0x00, 0xE7, 0x04, 0xE3, 0xFF},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF},
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A,
     0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x01, 0x00, 0x0F, 0x00, 0x00},
};

constexpr ModeTable kMode13 = {
    0x63,
    {0x03, 0x01, 0x0F, 0x00, 0x0E},
    {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF},
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
     0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x41, 0x00, 0x0F, 0x00, 0x00},
};

const ModeTable* table_for(uint8_t mode) {
  switch (mode) {
    case 0x03:
      return &kMode03;
    case 0x12:
      return &kMode12;
    case 0x13:
      return &kMode13;
    default:
      return nullptr;
  }
}

using DacTable = std::array<uint8_t, 768>;

// Modes 03h and 12h: the 64 EGA colours (two bits per gun: 2Ah and 15h), the rest black.
constexpr DacTable make_ega_dac() {
  DacTable t{};
  for (int i = 0; i < 64; ++i) {
    t[i * 3 + 0] = static_cast<uint8_t>(0x2A * ((i >> 2) & 1) + 0x15 * ((i >> 5) & 1));
    t[i * 3 + 1] = static_cast<uint8_t>(0x2A * ((i >> 1) & 1) + 0x15 * ((i >> 4) & 1));
    t[i * 3 + 2] = static_cast<uint8_t>(0x2A * (i & 1) + 0x15 * ((i >> 3) & 1));
  }
  return t;
}

// Mode 13h: the 16 CGA colours, a grey ramp, nine hue wheels (three intensities at three
// saturations) and eight blacks.
constexpr DacTable make_vga_dac() {
  DacTable t{};
  constexpr uint8_t cga[16][3] = {
      {0x00, 0x00, 0x00}, {0x00, 0x00, 0x2A}, {0x00, 0x2A, 0x00}, {0x00, 0x2A, 0x2A},
      {0x2A, 0x00, 0x00}, {0x2A, 0x00, 0x2A}, {0x2A, 0x15, 0x00}, {0x2A, 0x2A, 0x2A},
      {0x15, 0x15, 0x15}, {0x15, 0x15, 0x3F}, {0x15, 0x3F, 0x15}, {0x15, 0x3F, 0x3F},
      {0x3F, 0x15, 0x15}, {0x3F, 0x15, 0x3F}, {0x3F, 0x3F, 0x15}, {0x3F, 0x3F, 0x3F}};
  constexpr uint8_t grey[16] = {0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};
  constexpr uint8_t levels[9][5] = {{0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F},
                                    {0x2D, 0x31, 0x36, 0x3A, 0x3F}, {0x00, 0x07, 0x0E, 0x15, 0x1C},
                                    {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
                                    {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10},
                                    {0x0B, 0x0C, 0x0D, 0x0F, 0x10}};
  int n = 0;
  auto put = [&](uint8_t r, uint8_t g, uint8_t b) {
    t[n * 3] = r;
    t[n * 3 + 1] = g;
    t[n * 3 + 2] = b;
    ++n;
  };
  for (const auto& c : cga) put(c[0], c[1], c[2]);
  for (uint8_t g : grey) put(g, g, g);
  for (const auto& l : levels) {
    // Blue to magenta, red, yellow, green, cyan and back towards blue.
    for (int i = 0; i <= 4; ++i) put(l[i], l[0], l[4]);
    for (int i = 3; i >= 0; --i) put(l[4], l[0], l[i]);
    for (int i = 1; i <= 4; ++i) put(l[4], l[i], l[0]);
    for (int i = 3; i >= 0; --i) put(l[i], l[4], l[0]);
    for (int i = 1; i <= 4; ++i) put(l[0], l[4], l[i]);
    for (int i = 3; i >= 1; --i) put(l[0], l[i], l[4]);
  }
  return t;  // entries 248-255 stay black
}

constexpr DacTable kEgaDac = make_ega_dac();
constexpr DacTable kVgaDac = make_vga_dac();

}  // namespace

VideoBios::VideoBios(Vga& vga) : vga_(vga) {}

void VideoBios::set_mode(uint8_t mode) {
  const uint8_t number = mode & 0x7F;
  if (!table_for(number)) return;
  program_registers(number);
  load_dac(number);
  if (!(mode & 0x80)) clear_memory(number);
  if (number == 0x03) load_text_font();
  mode_ = number;
  cursor_row_ = 0;
  cursor_column_ = 0;
  place_cursor();
}

// Sequencer in synchronous reset around the clock change, then the graphics controller, the
// CRTC (unprotected for the write, protected again by the table's CR11) and the attribute
// controller, which finally hands the palette back to the display (index 20h).
void VideoBios::program_registers(uint8_t mode) {
  const ModeTable& t = *table_for(mode);
  // Index in the low byte, data in the high byte, as out dx, ax sends them.
  auto pair = [](std::size_t index, uint8_t value) {
    return static_cast<uint16_t>(index | value << 8);
  };
  vga_.out16(vga::kSequencerIndexPort, pair(vga::kSeqReset, 0x01));  // synchronous reset
  for (std::size_t i = 1; i < t.sequencer.size(); ++i) {
    vga_.out16(vga::kSequencerIndexPort, pair(i, t.sequencer[i]));
  }
  vga_.out8(vga::kMiscOutputWritePort, t.misc);
  vga_.out16(vga::kSequencerIndexPort, pair(vga::kSeqReset, t.sequencer[0]));
  for (std::size_t i = 0; i < t.graphics.size(); ++i) {
    vga_.out16(vga::kGraphicsIndexPort, pair(i, t.graphics[i]));
  }
  const uint16_t crtc =
      (t.misc & vga::kMiscColourAddressing) ? vga::kCrtcIndexPort : vga::kMonoCrtcIndexPort;
  vga_.out16(crtc, pair(vga::kCrtcVerticalRetraceEnd, vga_.crtc(vga::kCrtcVerticalRetraceEnd) &
                                                          ~vga::kVerticalRetraceEndProtect));
  for (std::size_t i = 0; i < t.crtc.size(); ++i) vga_.out16(crtc, pair(i, t.crtc[i]));
  vga_.input_status1();  // flip-flop to index
  for (std::size_t i = 0; i < t.attribute.size(); ++i) {
    vga_.out8(vga::kAttributePort, static_cast<uint8_t>(i));
    vga_.out8(vga::kAttributePort, t.attribute[i]);
  }
  vga_.out8(vga::kAttributePort, vga::kAcPaletteAddressSource);  // screen on
}

void VideoBios::load_dac(uint8_t mode) {
  const DacTable& dac = mode == 0x13 ? kVgaDac : kEgaDac;
  vga_.out8(vga::kPelMaskPort, 0xFF);
  vga_.out8(vga::kDacWriteIndexPort, 0x00);
  for (uint8_t component : dac) vga_.out8(vga::kDacDataPort, component);
}

// As a VGA BIOS clears: text modes fill the 32 KB at B8000h with blank, grey-on-black cells;
// graphics modes zero the 64 KB at A0000h with all planes enabled, which in chain-4 reaches
// only every fourth byte of each plane.
void VideoBios::clear_memory(uint8_t mode) {
  if (mode == 0x03) {
    for (uint32_t a = 0; a < 0x8000; a += 2) {
      vga_.write(0xB8000 + a, 0x20);
      vga_.write(0xB8000 + a + 1, 0x07);
    }
    return;
  }
  for (uint32_t a = 0; a < 0x10000; ++a) vga_.write(0xA0000 + a, 0x00);
}

// The 8 x 16 font into plane 2, 32 bytes a character, font bank 0.
void VideoBios::load_text_font() {
  for (int c = 0; c < 256; ++c) {
    for (int r = 0; r < 16; ++r) {
      vga_.set_plane_byte(2, static_cast<uint16_t>(c * 32 + r), kFont8x16[c * 16 + r]);
    }
  }
}

}  // namespace pc
