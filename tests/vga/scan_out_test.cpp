// Scan-out: frames from memory and registers through the general address generator.
#include <gtest/gtest.h>

#include "tests/vga/vga_rig.h"

namespace vga_test {
namespace {

const Rgb kBlack{0, 0, 0};

TEST(ScanOut, Mode13hByteShowsItsDacColourOnBothScanLines) {
  Rig rig;
  rig.bios.set_mode(0x13);
  rig.set_dac(200, 10, 20, 30);
  const int points[][2] = {{0, 0}, {319, 0}, {17, 33}, {0, 199}, {319, 199}};
  for (auto [x, y] : points) rig.poke(static_cast<uint16_t>(y * 320 + x), 200);
  const Frame f = rig.scan();
  ASSERT_EQ(f.width, 320);
  ASSERT_EQ(f.height, 400);
  const Rgb colour = rig.dac(200);
  EXPECT_EQ(colour, (Rgb{40, 81, 121}));
  for (auto [x, y] : points) {
    EXPECT_EQ(f.at(x, 2 * y), colour) << x << "," << y;
    EXPECT_EQ(f.at(x, 2 * y + 1), colour) << x << "," << y;
  }
  EXPECT_EQ(f.at(18, 66), kBlack);
  EXPECT_EQ(f.at(17, 68), kBlack);
}

TEST(ScanOut, UnchainedPixelComesFromPlaneXMod4AtRowByte) {
  Rig rig;
  rig.set_modex_320x200();
  for (uint8_t i = 0; i < 4; ++i) rig.set_dac(static_cast<uint8_t>(1 + i), 63, i, 0);
  // Pixel (x, y) = plane x mod 4, byte y * 80 + x / 4.
  const int points[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {101, 50}, {318, 199}};
  for (auto [x, y] : points) {
    rig.seq(0x02, static_cast<uint8_t>(1 << (x & 3)));
    rig.poke(static_cast<uint16_t>(y * 80 + x / 4), static_cast<uint8_t>(1 + (x & 3)));
  }
  const Frame f = rig.scan();
  ASSERT_EQ(f.width, 320);
  ASSERT_EQ(f.height, 400);
  for (auto [x, y] : points) {
    EXPECT_EQ(f.at(x, 2 * y), rig.dac(static_cast<uint8_t>(1 + (x & 3)))) << x << "," << y;
    EXPECT_EQ(f.at(x, 2 * y + 1), rig.dac(static_cast<uint8_t>(1 + (x & 3))));
  }
  EXPECT_EQ(f.at(5, 0), kBlack);
  EXPECT_EQ(f.at(101, 102), kBlack);  // line 51
}

// An unchained screen whose byte at offset o of plane p has value (4 o + p) % 251 + 1, so any
// displayed pixel tells where it was fetched from.
struct Pattern {
  Rig rig;
  Pattern() {
    rig.set_modex_320x200();
    for (int i = 0; i < 256; ++i) {
      rig.set_dac(static_cast<uint8_t>(i), static_cast<uint8_t>(i & 63),
                  static_cast<uint8_t>(i >> 2), static_cast<uint8_t>((i * 7) & 63));
    }
    for (uint8_t p = 0; p < 4; ++p) {
      rig.seq(0x02, static_cast<uint8_t>(1 << p));
      for (uint32_t o = 0; o < 0x10000; ++o) rig.poke(static_cast<uint16_t>(o), value(o, p));
    }
  }
  static uint8_t value(uint32_t offset, int plane) {
    return static_cast<uint8_t>(((offset & 0xFFFF) * 4 + plane) % 251 + 1);
  }
  // The colour of the pixel fetched from plane x mod 4 at row_offset + x / 4.
  Rgb expected(uint32_t row_offset, int x) const {
    return rig.dac(value(row_offset + static_cast<uint32_t>(x / 4), x & 3));
  }
};

TEST(ScanOut, StartAddressOffsetMaxScanLineAndPanningMoveTheFetch) {
  struct Case {
    const char* name;
    uint16_t start;
    uint8_t offset;    // CR13
    uint8_t max_scan;  // CR09 bits 4-0
    uint8_t pel;       // AC13
    uint8_t byte_pan;  // CR08 bits 6-5
  };
  const Case cases[] = {
      {"plain", 0, 0x28, 1, 0, 0},
      {"start address", 0x1234, 0x28, 1, 0, 0},
      {"wide offset", 0, 0x50, 1, 0, 0},
      {"four scan lines a row", 0, 0x28, 3, 0, 0},
      {"single scan", 0, 0x28, 0, 0, 0},
      {"pel panning 2", 0x10, 0x28, 1, 2, 0},
      {"pel panning 6", 0x10, 0x28, 1, 6, 0},
      {"byte panning", 0x10, 0x28, 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pattern p;
    p.rig.crtc(0x0C, static_cast<uint8_t>(c.start >> 8));
    p.rig.crtc(0x0D, static_cast<uint8_t>(c.start));
    p.rig.crtc(0x13, c.offset);
    p.rig.crtc(0x09, static_cast<uint8_t>(0x40 | c.max_scan));
    p.rig.crtc(0x08, static_cast<uint8_t>(c.byte_pan << 5));
    p.rig.ac(0x13, c.pel);
    EXPECT_EQ(p.rig.vga.start_address(), c.start);
    const Frame f = p.rig.scan();
    const int lines_per_row = c.max_scan + 1;
    for (int y : {0, 1, 2, 3, 7, 8, 199, 399}) {
      const uint32_t row = c.start + c.byte_pan + (y / lines_per_row) * 2u * c.offset;
      for (int x : {0, 1, 2, 3, 4, 5, 160, 318, 319}) {
        ASSERT_EQ(f.at(x, y), p.expected(row, x + c.pel / 2)) << "x " << x << " y " << y;
      }
    }
  }
}

TEST(ScanOut, LineCompareRestartsAtAddressZeroOnTheFollowingLine) {
  Pattern p;
  p.rig.crtc(0x0C, 0x20);  // start 2000h
  p.rig.crtc(0x0D, 0x00);
  // Line compare 99 (bit 8 in CR07, writable under the protect bit; bit 9 in CR09): lines
  // from 100 on show address 0.
  p.rig.crtc(0x18, 99);
  p.rig.crtc(0x07, 0x0F);
  EXPECT_EQ(p.rig.vga.crtc(0x07), 0x0F);
  p.rig.crtc(0x09, 0x01);
  const Frame f = p.rig.scan();
  EXPECT_EQ(f.at(7, 99), p.expected(0x2000 + 49 * 80, 7));
  EXPECT_EQ(f.at(7, 100), p.expected(0, 7));
  EXPECT_EQ(f.at(7, 101), p.expected(0, 7));
  EXPECT_EQ(f.at(7, 102), p.expected(80, 7));
}

TEST(ScanOut, Mode12hValue15ShowsDac3FAndValue1ShowsEntry1) {
  Rig rig;
  rig.bios.set_mode(0x12);
  rig.seq(0x02, 0x0F);
  rig.poke(0, 0x80);  // pixel 0 in all planes: 15
  rig.seq(0x02, 0x01);
  rig.poke(1, 0x80);  // pixel 8 in plane 0: 1
  rig.seq(0x02, 0x04);
  rig.poke(80 * 479 + 79, 0x01);  // pixel (639, 479): 4
  const Frame f = rig.scan();
  ASSERT_EQ(f.width, 640);
  ASSERT_EQ(f.height, 480);
  EXPECT_EQ(f.at(0, 0), rig.dac(0x3F));
  EXPECT_EQ(f.at(0, 0), (Rgb{255, 255, 255}));
  EXPECT_EQ(f.at(8, 0), rig.dac(0x01));
  EXPECT_EQ(f.at(8, 0), (Rgb{0, 0, 0xAA}));
  EXPECT_EQ(f.at(639, 479), rig.dac(0x04));
  EXPECT_EQ(f.at(1, 0), kBlack);
  EXPECT_EQ(f.at(9, 0), kBlack);
}

TEST(ScanOut, SixteenColourPathHonoursPlaneEnablePaletteColourSelectAndPelMask) {
  Rig rig;
  rig.bios.set_mode(0x12);
  rig.seq(0x02, 0x0F);
  rig.poke(0, 0xFF);  // first eight pixels: 15
  auto first_pixel = [&] { return rig.scan().at(0, 0); };
  rig.ac(0x0F, 0x05);
  EXPECT_EQ(first_pixel(), rig.dac(0x05));
  rig.ac(0x12, 0x07);  // plane 3 disabled: value 7, palette 07h
  EXPECT_EQ(first_pixel(), rig.dac(0x07));
  rig.ac(0x14, 0x0C);  // colour select bits 3-2 give DAC bits 7-6
  EXPECT_EQ(first_pixel(), rig.dac(0xC7));
  rig.ac(0x10, 0x81);  // P54S: bits 5-4 from colour select bits 1-0
  rig.ac(0x14, 0x0E);
  EXPECT_EQ(first_pixel(), rig.dac(0xE7));
  rig.vga.out8(vga::kPelMaskPort, 0x0F);
  EXPECT_EQ(first_pixel(), rig.dac(0x07));
}

// Pel panning counts dots: pixels in 16-colour modes, half pixels in 256-colour modes, and in
// 9-dot text 8 means no shift and 0-7 shift by one to eight dots.
TEST(ScanOut, PelPanningShiftsByTheDotsOfTheMode) {
  struct Case {
    uint8_t mode;
    uint8_t pel;
    int shift;
  };
  for (const Case& c : {Case{0x12, 0, 0}, Case{0x12, 3, 3}, Case{0x12, 7, 7}, Case{0x13, 4, 2},
                        Case{0x13, 6, 3}, Case{0x03, 8, 0}, Case{0x03, 0, 1}, Case{0x03, 7, 8}}) {
    SCOPED_TRACE(testing::Message() << "mode " << int{c.mode} << " pel " << int{c.pel});
    Rig rig;
    rig.bios.set_mode(c.mode);
    rig.crtc(0x0A, 0x20);  // no text cursor
    // Something to see in the first cells: a bright pixel pattern or characters.
    if (c.mode == 0x03) {
      for (uint32_t a = 0; a < 8; a += 2) rig.vga.write(0xB8000 + a, static_cast<uint8_t>('M' + a));
    } else if (c.mode == 0x12) {
      rig.seq(0x02, 0x0F);
      rig.poke(0, 0xA5);
      rig.poke(1, 0x3C);
    } else {
      for (uint16_t x = 0; x < 16; ++x) rig.poke(x, static_cast<uint8_t>(x * 3 + 1));
    }
    const Frame still = rig.scan();
    rig.ac(0x13, c.pel);
    const Frame panned = rig.scan();
    for (int y : {0, 5, 12}) {
      for (int x = 0; x < 12; ++x) {
        ASSERT_EQ(panned.at(x, y), still.at(x + c.shift, y)) << x << "," << y;
      }
    }
  }
}

TEST(ScanOut, DacKeepsSixBitsSoSixtyFourShowsAsZero) {
  Rig rig;
  rig.bios.set_mode(0x13);
  rig.set_dac(1, 64, 63, 65);
  EXPECT_EQ(rig.vga.dac_entry(1), (std::array<uint8_t, 3>{0, 63, 1}));
  rig.vga.out8(vga::kDacReadIndexPort, 1);
  EXPECT_EQ(rig.vga.in8(vga::kDacDataPort), 0);
  EXPECT_EQ(rig.vga.in8(vga::kDacDataPort), 63);
  EXPECT_EQ(rig.vga.in8(vga::kDacDataPort), 1);
  rig.poke(0, 1);
  EXPECT_EQ(rig.scan().at(0, 0), (Rgb{0, 255, 4}));
}

TEST(ScanOut, BlackWhileSequencerResetOrPaletteAddressSourceClear) {
  Rig rig;
  rig.bios.set_mode(0x13);
  rig.poke(0, 15);
  EXPECT_EQ(rig.scan().at(0, 0), (Rgb{255, 255, 255}));
  rig.seq(0x00, 0x01);
  EXPECT_EQ(rig.scan().at(0, 0), kBlack);
  rig.seq(0x00, 0x03);
  rig.vga.input_status1();
  rig.vga.out8(vga::kAttributePort, 0x13);  // index without bit 5: palette owned by the CPU
  const Frame f = rig.scan();
  EXPECT_EQ(f.width, 320);
  EXPECT_EQ(f.at(0, 0), kBlack);
  rig.vga.out8(vga::kAttributePort, 0x00);
  rig.vga.out8(vga::kAttributePort, 0x20);
  EXPECT_EQ(rig.scan().at(0, 0), (Rgb{255, 255, 255}));
}

TEST(ScanOut, BiosModeSetClearsWhatTheBiosClears) {
  Rig rig;
  auto fill_planes = [&] {
    for (int p = 0; p < 4; ++p) {
      for (uint32_t o = 0; o < 0x10000; ++o)
        rig.vga.set_plane_byte(p, static_cast<uint16_t>(o), 0xAA);
    }
  };
  auto count = [&](uint8_t value) {
    int n = 0;
    for (int p = 0; p < 4; ++p) {
      for (uint32_t o = 0; o < 0x10000; ++o)
        n += rig.vga.plane_byte(p, static_cast<uint16_t>(o)) == value;
    }
    return n;
  };
  fill_planes();
  rig.bios.set_mode(0x13);  // chain-4 reaches every fourth byte of each plane
  EXPECT_EQ(count(0x00), 0x10000);
  EXPECT_EQ(count(0xAA), 3 * 0x10000);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(rig.vga.plane_byte(p, 0x1230), 0x00);
    EXPECT_EQ(rig.vga.plane_byte(p, 0x1231), 0xAA);
  }
  fill_planes();
  rig.bios.set_mode(0x12);
  EXPECT_EQ(count(0x00), 4 * 0x10000);
  fill_planes();
  rig.bios.set_mode(0x92);  // bit 7: memory kept
  EXPECT_EQ(count(0xAA), 4 * 0x10000);
  rig.bios.set_mode(0x03);
  for (int o : {0x0000, 0x0F9E, 0x7FFE}) {
    EXPECT_EQ(rig.vga.plane_byte(0, static_cast<uint16_t>(o)), 0x20);
    EXPECT_EQ(rig.vga.plane_byte(1, static_cast<uint16_t>(o)), 0x07);
  }
  EXPECT_EQ(rig.vga.read(0xB8000), 0x20);
  EXPECT_EQ(rig.vga.read(0xB8001), 0x07);
}

}  // namespace
}  // namespace vga_test
