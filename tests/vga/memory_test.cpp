// CPU access to video memory: window decode, addressing modes, latches and write pipeline.
#include <gtest/gtest.h>

#include "tests/vga/vga_rig.h"

namespace vga_test {
namespace {

// An unchained 256-colour screen (planar addressing at A0000h) for pipeline tests.
struct Planar : Rig {
  Planar() { set_modex_320x200(); }
  // Writes each plane directly, so the setup does not depend on the map mask or write mode; only
  // the pokes under test go through the pipeline.
  void set_planes(uint16_t offset, std::array<uint8_t, 4> bytes) {
    for (int p = 0; p < 4; ++p) vga.set_plane_byte(p, offset, bytes[p]);
  }
  std::array<uint8_t, 4> planes(uint16_t offset) const {
    std::array<uint8_t, 4> out{};
    for (int p = 0; p < 4; ++p) out[p] = vga.plane_byte(p, offset);
    return out;
  }
};

TEST(Memory, LatchCopyWithBitMaskZeroCopiesAllFourPlanes) {
  // Both modes copy the latches but for different reasons: in mode 0 a bit mask of 00h takes every
  // bit from the latches, while mode 1 ignores the mask, which is why it runs with FFh.
  for (int mode : {0, 1}) {
    const auto write_mode = static_cast<uint8_t>(mode);
    SCOPED_TRACE(write_mode);
    Planar v;
    v.set_planes(100, {0x11, 0x22, 0x33, 0x44});
    v.seq(0x02, 0x0F);
    v.gc(0x08, write_mode == 0 ? 0x00 : 0xFF);
    v.gc(0x05, write_mode);
    v.peek(100);        // loads the latches
    v.poke(200, 0x99);  // host byte ignored
    EXPECT_EQ(v.planes(200), (std::array<uint8_t, 4>{0x11, 0x22, 0x33, 0x44}));
    // No read comes between the two pokes, so the latches still hold the bytes from offset 100.
    // Mask 06h lets only planes 1 and 2 change.
    v.seq(0x02, 0x06);  // the map mask still picks the planes
    v.poke(300, 0x99);
    EXPECT_EQ(v.planes(300), (std::array<uint8_t, 4>{0x00, 0x22, 0x33, 0x00}));
  }
}

TEST(Memory, MapMaskPicksPlanesAndReadMapSelectsTheOneRead) {
  Planar v;
  // 05h enables planes 0 and 2; the other two keep the zero left by the mode set.
  v.seq(0x02, 0x05);
  v.poke(7, 0xA5);
  EXPECT_EQ(v.planes(7), (std::array<uint8_t, 4>{0xA5, 0x00, 0xA5, 0x00}));
  v.set_planes(8, {1, 2, 3, 4});
  for (uint8_t p = 0; p < 4; ++p) {
    v.gc(0x04, p);
    EXPECT_EQ(v.peek(8), p + 1);
  }
}

TEST(Memory, WritePipelineModesSetResetLogicOpsAndRotate) {
  struct Case {
    const char* name;
    // These go to GC05, GC00, GC01, GC03 and GC08, and host is the byte poked. GC03 holds the
    // rotate count in bits 2-0 and the logic function in bits 4-3, so 08h is AND, 10h OR and 18h
    // XOR.
    uint8_t mode, set_reset, enable, rotate, bit_mask, host;
    std::array<uint8_t, 4> want;
  };
  // Latches hold F0h, 0Fh, FFh, 00h in planes 0-3.
  const Case cases[] = {
      {"mode 0 plain", 0x00, 0, 0, 0x00, 0xFF, 0x5A, {0x5A, 0x5A, 0x5A, 0x5A}},
      {"mode 0 rotate 4", 0x00, 0, 0, 0x04, 0xFF, 0x5A, {0xA5, 0xA5, 0xA5, 0xA5}},
      {"mode 0 bit mask", 0x00, 0, 0, 0x00, 0x3C, 0x00, {0xC0, 0x03, 0xC3, 0x00}},
      {"mode 0 set/reset", 0x00, 0x05, 0x07, 0x00, 0xFF, 0x5A, {0xFF, 0x00, 0xFF, 0x5A}},
      {"mode 0 AND", 0x00, 0, 0, 0x08, 0xFF, 0x3C, {0x30, 0x0C, 0x3C, 0x00}},
      {"mode 0 OR", 0x00, 0, 0, 0x10, 0xFF, 0x3C, {0xFC, 0x3F, 0xFF, 0x3C}},
      {"mode 0 XOR", 0x00, 0, 0, 0x18, 0xFF, 0x3C, {0xCC, 0x33, 0xC3, 0x3C}},
      {"mode 2", 0x02, 0, 0, 0x00, 0x81, 0x09, {0xF1, 0x0E, 0x7E, 0x81}},
      {"mode 3", 0x03, 0x06, 0, 0x00, 0xF0, 0x3C, {0xC0, 0x3F, 0xFF, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Planar v;
    v.set_planes(0, {0xF0, 0x0F, 0xFF, 0x00});
    v.seq(0x02, 0x0F);
    v.gc(0x00, c.set_reset);
    v.gc(0x01, c.enable);
    v.gc(0x03, c.rotate);
    v.gc(0x08, c.bit_mask);
    v.gc(0x05, c.mode);
    // The read must come after set_planes and before the poke, because masked-out bits and the
    // logic functions use the latches, not the memory at the target address.
    v.peek(0);
    v.poke(0, c.host);
    // In mode 2, host 09h expands to FFh in planes 0 and 3; under mask 81h plane 0 becomes 81h |
    // (F0h & 7Eh) = F1h. In mode 3 the host byte narrows the mask, 3Ch & F0h = 30h, and set/reset
    // supplies the colour even with enable at 0: plane 1 becomes 30h | (0Fh & CFh) = 3Fh.
    EXPECT_EQ(v.planes(0), c.want);
  }
}

TEST(Memory, ReadMode1ComparesColours) {
  Planar v;
  // Read from bit 7 down, with plane 0 as the lowest bit, the first two pixels are 7 and 3. They
  // differ only in plane 2, so dropping that plane from the comparison makes both match.
  v.set_planes(0, {0xF0, 0xCC, 0xAA, 0x00});
  v.gc(0x05, 0x08);
  v.gc(0x02, 0x03);  // colour 3: planes 0 and 1 set, 2 and 3 clear
  v.gc(0x07, 0x0F);
  EXPECT_EQ(v.peek(0), 0x40);  // only pixel 1 has the value 3
  v.gc(0x07, 0x03);            // planes 2 and 3 do not count
  EXPECT_EQ(v.peek(0), 0xC0);
}

TEST(Memory, Chain4AddressesPlaneByLowBitsAtEveryFourthByte) {
  Rig v;
  v.bios.set_mode(0x13);
  // The low two address bits choose the plane and are cleared in the plane offset: 1235h goes to
  // plane 1 at 1234h.
  v.poke(0x1235, 0x77);
  EXPECT_EQ(v.vga.plane_byte(1, 0x1234), 0x77);
  EXPECT_EQ(v.vga.plane_byte(0, 0x1235), 0x00);
  EXPECT_EQ(v.peek(0x1235), 0x77);
  v.seq(0x02, 0x0D);  // plane 1 masked off
  v.poke(0x1235, 0x11);
  EXPECT_EQ(v.vga.plane_byte(1, 0x1234), 0x77);
  v.poke(0x1236, 0x22);
  EXPECT_EQ(v.vga.plane_byte(2, 0x1234), 0x22);
}

TEST(Memory, TextModeInterleavesCharactersAndAttributes) {
  Rig v;
  v.bios.set_mode(0x03);
  // Even addresses go to plane 0 and odd ones to plane 1, both at the even offset, so 162 and 163
  // share plane offset 162.
  v.vga.write(0xB8000 + 162, 'Q');
  v.vga.write(0xB8000 + 163, 0x1E);
  EXPECT_EQ(v.vga.plane_byte(0, 162), 'Q');
  EXPECT_EQ(v.vga.plane_byte(1, 162), 0x1E);
  EXPECT_EQ(v.vga.read(0xB8000 + 162), 'Q');
  EXPECT_EQ(v.vga.read(0xB8000 + 163), 0x1E);
  // The window is B8000h to BFFFFh only.
  v.vga.write(0xA0000, 0x55);
  EXPECT_EQ(v.vga.read(0xA0000), 0xFF);
  // The blank from the mode set is still there, so the write outside the window was dropped rather
  // than wrapped into it.
  EXPECT_EQ(v.vga.plane_byte(0, 0), 0x20);
}

TEST(Memory, MemoryMapSelectsTheWindowAndMiscBit1DisablesIt) {
  struct Case {
    uint8_t map;
    uint32_t inside, outside;
  };
  // Each outside address lies right next to its window, so a decode that is one byte too wide
  // fails.
  const Case cases[] = {{0x00, 0xB8000, 0xC0000},
                        {0x04, 0xAFFFF, 0xB0000},
                        {0x08, 0xB0000, 0xB8000},
                        {0x0C, 0xB8000, 0xB7FFF}};
  for (const Case& c : cases) {
    Planar v;
    v.seq(0x02, 0x0F);
    v.gc(0x06, static_cast<uint8_t>(0x01 | c.map));
    v.vga.write(c.inside, 0x42);
    EXPECT_EQ(v.vga.read(c.inside), 0x42) << int{c.map};
    EXPECT_EQ(v.vga.read(c.outside), 0xFF) << int{c.map};
  }
  Planar v;
  // E1h has bit 1 clear, which turns off CPU access: the poke leaves memory at zero and the read
  // gives FFh.
  v.vga.out8(vga::kMiscOutputWritePort, 0xE1);
  v.poke(0, 0x42);
  EXPECT_EQ(v.vga.plane_byte(0, 0), 0x00);
  EXPECT_EQ(v.peek(0), 0xFF);
}

}  // namespace
}  // namespace vga_test
