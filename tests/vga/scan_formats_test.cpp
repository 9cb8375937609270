// Scan-out's address units and dot formats: where each character clock is fetched from when
// the memory address wraps or crosses the bits the unit moves, and how each dot format turns
// the four plane bytes into pixels.
#include <gtest/gtest.h>

#include "hw/vga_registers.h"
#include "tests/vga/vga_rig.h"

namespace vga_test {
namespace {

namespace r = hw::vga;

// An unchained 320 x 200 screen whose plane byte at offset o of plane p is a value that tells
// where it came from; 256 distinct DAC colours.
struct Marked {
  Rig rig;
  Marked() {
    rig.set_modex_320x200();
    for (int i = 0; i < 256; ++i) {
      rig.set_dac(static_cast<uint8_t>(i), static_cast<uint8_t>(i & 63),
                  static_cast<uint8_t>(i >> 2), static_cast<uint8_t>((i * 7) & 63));
    }
    for (int p = 0; p < 4; ++p) {
      for (uint32_t o = 0; o < 0x10000; ++o) {
        rig.vga.set_plane_byte(p, static_cast<uint16_t>(o), value(o, p));
      }
    }
  }
  static uint8_t value(uint32_t offset, int plane) {
    return static_cast<uint8_t>((offset * 4 + static_cast<uint32_t>(plane)) % 251 + 1);
  }
};

// Plane offset of memory address `ma` on row-scan line `row`, from the address unit's rule.
using OffsetRule = uint32_t (*)(uint32_t ma, int row);

TEST(ScanFormats, EachAddressUnitFetchesAcrossWrapsAndBitCrossings) {
  struct Case {
    const char* name;
    uint16_t start;
    uint8_t mode17;     // CR17
    uint8_t underline;  // CR14
    OffsetRule offset;
    int clocks_per_address;  // character clocks per memory address step
  };
  const Case cases[] = {
      {"byte mode wrapping at 64K", 0xFFF0, 0xE3, 0x00,
       [](uint32_t ma, int) { return ma & 0xFFFF; }, 1},
      {"doubleword crossing 4000h", 0x3FF0, 0xE3, 0x40,
       [](uint32_t ma, int) { return ((ma << 2) & 0xFFFC) | ((ma >> 14) & 3); }, 1},
      {"doubleword wrapping at 64K", 0xFFF0, 0xE3, 0x40,
       [](uint32_t ma, int) { return ((ma << 2) & 0xFFFC) | ((ma >> 14) & 3); }, 1},
      {"word mode, MA15 to bit 0, crossing 8000h", 0x7FF0, 0xA3, 0x00,
       [](uint32_t ma, int) { return ((ma << 1) & 0xFFFE) | ((ma >> 15) & 1); }, 1},
      {"word mode, MA13 to bit 0, crossing 2000h", 0x1FF0, 0x83, 0x00,
       [](uint32_t ma, int) { return ((ma << 1) & 0xFFFE) | ((ma >> 13) & 1); }, 1},
      {"count by two", 0x0100, 0xEB, 0x00, [](uint32_t ma, int) { return ma & 0xFFFF; }, 2},
      {"count by four", 0x0100, 0xE3, 0x20, [](uint32_t ma, int) { return ma & 0xFFFF; }, 4},
      {"row scan bit 0 as address bit 13", 0x0100, 0xE2, 0x00,
       [](uint32_t ma, int row) { return (ma & 0xDFFF) | ((row & 1u) << 13); }, 1},
      {"row scan bit 1 as address bit 14", 0x0100, 0xE1, 0x00,
       [](uint32_t ma, int row) { return (ma & 0xBFFF) | ((row & 2u) << 13); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Marked m;
    m.rig.crtc(r::kCrtcStartAddressHigh, static_cast<uint8_t>(c.start >> 8));
    m.rig.crtc(r::kCrtcStartAddressLow, static_cast<uint8_t>(c.start));
    m.rig.crtc(r::kCrtcModeControl, c.mode17);
    m.rig.crtc(r::kCrtcUnderlineLocation, c.underline);
    m.rig.crtc(r::kCrtcMaximumScanLine, 0x03);  // four lines a row: row scans 0 to 3
    const Frame f = m.rig.scan();
    ASSERT_EQ(f.width, 320);
    for (int y = 0; y < 8; ++y) {
      const uint32_t row_start = c.start + (y / 4) * 2u * 0x28;
      for (int x = 0; x < 320; ++x) {
        const uint32_t ma = row_start + static_cast<uint32_t>(x / 4 / c.clocks_per_address);
        const uint8_t v = Marked::value(c.offset(ma, y % 4), x & 3);
        ASSERT_EQ(f.at(x, y), m.rig.dac(v)) << "x " << x << " y " << y;
      }
    }
  }
}

// Mode 12h with the graphics controller's shift mode changed: the same plane bytes as eight
// planar pixels, as 4-bit halves, or as interleaved 2-bit pixels.
TEST(ScanFormats, FourBitFormatsTakeTheirPixelsFromThePlaneBytesAsDocumented) {
  const uint8_t planes[4] = {0xE4, 0x1B, 0x96, 0x3C};
  struct Case {
    const char* name;
    uint8_t gc_mode;
    int (*pixel)(const uint8_t* planes, int x);
  };
  const Case cases[] = {
      {"planar", 0x00,
       [](const uint8_t* p, int x) {
         int v = 0;
         for (int k = 0; k < 4; ++k) v |= ((p[k] >> (7 - x)) & 1) << k;
         return v;
       }},
      {"halves", r::kModeShift256,
       [](const uint8_t* p, int x) { return (x & 1) ? p[x / 2] & 0x0F : p[x / 2] >> 4; }},
      {"interleaved", r::kModeShiftInterleave,
       [](const uint8_t* p, int x) {
         const int src = x < 4 ? 0 : 1;
         const int at = 6 - 2 * (x & 3);
         return ((p[src] >> at) & 3) | (((p[src + 2] >> at) & 3) << 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.bios.set_mode(0x12);
    for (int p = 0; p < 4; ++p) rig.vga.set_plane_byte(p, 0, planes[p]);
    rig.gc(r::kGcMode, c.gc_mode);
    const Frame f = rig.scan();
    for (int x = 0; x < 8; ++x) {
      const int v = c.pixel(planes, x);
      ASSERT_EQ(f.at(x, 0), rig.dac(rig.vga.attribute(static_cast<uint8_t>(v)))) << x;
    }
    EXPECT_EQ(f.at(8, 0), rig.dac(rig.vga.attribute(0)));
  }
}

// With 9-dot characters a graphics mode shows a ninth dot in colour 0 after every eight.
TEST(ScanFormats, NineDotGraphicsAddsABackgroundDotPerCharacterClock) {
  Rig rig;
  rig.bios.set_mode(0x12);
  for (int p = 0; p < 4; ++p) {
    rig.vga.set_plane_byte(p, 0, 0xFF);
    rig.vga.set_plane_byte(p, 1, 0xFF);
  }
  rig.seq(r::kSeqClockingMode, 0x00);
  rig.ac(r::kAcHorizontalPelPanning, 0x08);  // no shift with 9-dot characters
  const Frame f = rig.scan();
  ASSERT_EQ(f.width, 720);
  const Rgb white = rig.dac(rig.vga.attribute(15)), black = rig.dac(rig.vga.attribute(0));
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(f.at(x, 0), white) << x;
    EXPECT_EQ(f.at(9 + x, 0), white) << x;
  }
  EXPECT_EQ(f.at(8, 0), black);
  EXPECT_EQ(f.at(17, 0), black);
  EXPECT_EQ(f.at(18, 0), black);
}

}  // namespace
}  // namespace vga_test

namespace vga_test {
namespace {

// Text dots with the attribute controller in 8-bit colour: each character clock still makes
// eight dots, of which the frame (four pixels a clock wide) shows the first ones.
TEST(ScanFormats, TextWithEightBitColourShowsTheFirstDotsOfEachLine) {
  Rig rig;
  rig.bios.set_mode(0x13);
  rig.gc(r::kGcMiscellaneous, 0x04);  // text
  rig.crtc(r::kCrtcCursorStart, r::kCursorDisable);
  rig.vga.set_plane_byte(0, 0, 0xDB);
  rig.vga.set_plane_byte(1, 0, 0x0F);
  for (int row = 0; row < 32; ++row) {
    rig.vga.set_plane_byte(2, static_cast<uint16_t>(0xDB * 32 + row), 0xF0);
  }
  const Frame f = rig.scan();
  ASSERT_EQ(f.width, 320);
  const Rgb fg = rig.dac(rig.vga.attribute(15)), bg = rig.dac(rig.vga.attribute(0));
  for (int y : {0, 1}) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(f.at(x, y), fg) << x << "," << y;
    for (int x = 4; x < 8; ++x) EXPECT_EQ(f.at(x, y), bg) << x << "," << y;
  }
}

}  // namespace
}  // namespace vga_test
