// Register access through the VGA's ports.
#include <gtest/gtest.h>

#include "tests/vga/vga_rig.h"

namespace vga_test {
namespace {

TEST(Ports, SixteenBitOutsWriteIndexThenData) {
  Rig rig;
  rig.bios.set_mode(0x13);
  // The low byte goes to the index port and the high byte to the data port after it, so 0602h puts
  // 06h in register 02h.
  rig.vga.out16(vga::kSequencerIndexPort, 0x0602);
  rig.vga.out16(vga::kGraphicsIndexPort, 0x3C08);
  rig.vga.out16(vga::kCrtcIndexPort, 0x2A13);
  EXPECT_EQ(rig.vga.sequencer(0x02), 0x06);
  EXPECT_EQ(rig.vga.graphics(0x08), 0x3C);
  EXPECT_EQ(rig.vga.crtc(0x13), 0x2A);
  EXPECT_EQ(rig.vga.in8(vga::kSequencerIndexPort), 0x02);
  EXPECT_EQ(rig.vga.in8(vga::kSequencerDataPort), 0x06);
  EXPECT_EQ(rig.vga.in8(vga::kGraphicsIndexPort), 0x08);
  EXPECT_EQ(rig.vga.in8(vga::kGraphicsDataPort), 0x3C);
  EXPECT_EQ(rig.vga.in8(vga::kCrtcIndexPort), 0x13);
  EXPECT_EQ(rig.vga.in8(vga::kCrtcDataPort), 0x2A);
}

TEST(Ports, ProtectBitGuardsCrtc0To7ExceptLineCompareBit8) {
  Rig rig;
  rig.bios.set_mode(0x13);
  // The rest of the test relies on the mode set leaving CR11 bit 7 on; without it the writes below
  // would go through.
  ASSERT_TRUE(rig.vga.crtc(0x11) & 0x80);
  rig.crtc(0x00, 0x12);
  rig.crtc(0x06, 0x0D);
  rig.crtc(0x07, 0x00);
  EXPECT_EQ(rig.vga.crtc(0x00), 0x5F);
  EXPECT_EQ(rig.vga.crtc(0x06), 0xBF);
  EXPECT_EQ(rig.vga.crtc(0x07), 0x0F);  // only bit 4 changed
  // 0Eh clears bit 7, so the same CR06 write that was dropped above now takes effect.
  rig.crtc(0x11, 0x0E);
  rig.crtc(0x06, 0x0D);
  EXPECT_EQ(rig.vga.crtc(0x06), 0x0D);
}

TEST(Ports, AttributeFlipFlopAlternatesAndStatusReadResetsIt) {
  Rig rig;
  rig.bios.set_mode(0x13);
  // Reading the status puts the flip-flop in its index state, so the next write is certain to be
  // an index.
  rig.vga.input_status1();
  rig.vga.out8(vga::kAttributePort, 0x33);  // index 13h with the palette address source bit
  // Reading the index back does not toggle the flip-flop: the 04h that follows still lands as
  // data.
  EXPECT_EQ(rig.vga.in8(vga::kAttributePort), 0x33);
  rig.vga.out8(vga::kAttributePort, 0x04);
  EXPECT_EQ(rig.vga.attribute(0x13), 0x04);
  EXPECT_EQ(rig.vga.in8(vga::kAttributeReadPort), 0x04);
  rig.vga.out8(vga::kAttributePort, 0x32);  // an index again: 12h
  rig.vga.in8(vga::kInputStatus1Port);      // back to index
  // Without the status read this byte would be data for 12h. Instead it selects 11h, and 12h keeps
  // 0Fh.
  rig.vga.out8(vga::kAttributePort, 0x31);
  rig.vga.out8(vga::kAttributePort, 0x05);
  EXPECT_EQ(rig.vga.attribute(0x11), 0x05);
  EXPECT_EQ(rig.vga.attribute(0x12), 0x0F);
}

TEST(Ports, DacIndicesStepOnAfterEachTriple) {
  Rig rig;
  rig.vga.out8(vga::kDacWriteIndexPort, 0xFE);
  // Nine bytes make three triples, so the index wraps from FFh to 00h and ends at 01h.
  for (int v = 1; v <= 9; ++v)
    rig.vga.out8(vga::kDacDataPort, static_cast<uint8_t>(v));  // FEh, FFh, 00h
  EXPECT_EQ(rig.vga.in8(vga::kDacWriteIndexPort), 0x01);
  EXPECT_EQ(rig.vga.dac_entry(0xFE), (std::array<uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(rig.vga.dac_entry(0xFF), (std::array<uint8_t, 3>{4, 5, 6}));
  EXPECT_EQ(rig.vga.dac_entry(0x00), (std::array<uint8_t, 3>{7, 8, 9}));
  rig.vga.out8(vga::kDacReadIndexPort, 0xFF);
  // This port reads back the DAC state, not the index; 3 means it was last set up for reading.
  EXPECT_EQ(rig.vga.in8(vga::kDacReadIndexPort), 3);
  // Six reads cover entries FFh and 00h, showing that the read index wraps as well.
  for (int v = 4; v <= 9; ++v) EXPECT_EQ(rig.vga.in8(vga::kDacDataPort), v);
  rig.vga.out8(vga::kPelMaskPort, 0x3F);
  EXPECT_EQ(rig.vga.in8(vga::kPelMaskPort), 0x3F);
}

TEST(Ports, MiscOutputReadsBackAndPicksTheCrtcAddress) {
  Rig rig;
  rig.vga.out8(vga::kMiscOutputWritePort, 0x63);
  EXPECT_EQ(rig.vga.in8(vga::kMiscOutputReadPort), 0x63);
  EXPECT_EQ(rig.vga.misc_output(), 0x63);
  rig.vga.out16(vga::kCrtcIndexPort, 0x550C);
  EXPECT_EQ(rig.vga.crtc(0x0C), 0x55);
  rig.vga.out8(vga::kMiscOutputWritePort, 0x62);  // monochrome addresses: 3B4h/3B5h
  // With bit 0 of the miscellaneous output clear, the CRTC no longer answers at the colour
  // address, so this write is lost and 0Ch keeps 55h until the monochrome port is used.
  rig.vga.out16(vga::kCrtcIndexPort, 0x660C);
  EXPECT_EQ(rig.vga.crtc(0x0C), 0x55);
  rig.vga.out16(vga::kMonoCrtcIndexPort, 0x660C);
  EXPECT_EQ(rig.vga.crtc(0x0C), 0x66);
  EXPECT_EQ(rig.vga.in8(0x3B5), 0x66);
}

}  // namespace
}  // namespace vga_test
