// Change tracking: a frame is scanned again exactly when something that reaches the screen has
// changed since the last tracked scan, and the picture it then gives is the untracked one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hw/vga_registers.h"
#include "tests/vga/vga_rig.h"

namespace vga_test {
namespace {

namespace r = hw::vga;

struct Tracked : Rig {
  Frame last;
  // Whether the tracked scan ran; when it did, its picture must be the untracked one.
  bool rescans() {
    Frame f;
    if (!vga.scan_out_if_changed(f.rgb, f.width, f.height)) return false;
    const Frame plain = scan();
    EXPECT_EQ(f.rgb, plain.rgb);
    EXPECT_EQ(f.width, plain.width);
    EXPECT_EQ(f.height, plain.height);
    last = f;
    return true;
  }
  void next_frame() { now = vga.next_vertical_sync(); }
};

struct Case {
  const char* name;
  std::function<void(Tracked&)> act;
  bool changes;
};

// Mode 13h with a few pixels and colours in place, the way a scene leaves it between frames.
void prepare_13h(Tracked& t) {
  t.bios.set_mode(0x13);
  t.poke(10, 0x21);
  t.set_dac(0x21, 10, 20, 30);
}

TEST(ChangeTracking, ScansAgainOnlyWhenWhatReachesTheScreenChanges) {
  const Case cases[] = {
      {"store of a new byte", [](Tracked& t) { t.poke(11, 0x05); }, true},
      {"store of the byte already there", [](Tracked& t) { t.poke(10, 0x21); }, false},
      {"store through a disabled map mask",
       [](Tracked& t) {
         t.seq(r::kSeqMapMask, 0x00);
         t.poke(12, 0x07);
       },
       false},
      {"plane byte set directly", [](Tracked& t) { t.vga.set_plane_byte(3, 0x9000, 1); }, true},
      {"memory read", [](Tracked& t) { t.peek(10); }, false},
      {"new DAC entry", [](Tracked& t) { t.set_dac(0x21, 10, 20, 31); }, true},
      {"DAC entry written with its own values", [](Tracked& t) { t.set_dac(0x21, 10, 20, 30); },
       false},
      {"DAC read",
       [](Tracked& t) {
         t.vga.out8(r::kDacReadIndexPort, 0x21);
         t.vga.in8(r::kDacDataPort);
       },
       false},
      {"PEL mask", [](Tracked& t) { t.vga.out8(r::kPelMaskPort, 0x0F); }, true},
      {"palette entry", [](Tracked& t) { t.ac(0x03, 0x13); }, true},
      {"colour plane enable", [](Tracked& t) { t.ac(r::kAcColorPlaneEnable, 0x07); }, true},
      {"pel panning", [](Tracked& t) { t.ac(r::kAcHorizontalPelPanning, 0x02); }, true},
      {"palette address source cleared",
       [](Tracked& t) {
         t.vga.input_status1();
         t.vga.out8(r::kAttributePort, 0x00);
       },
       true},
      {"start address", [](Tracked& t) { t.crtc(r::kCrtcStartAddressLow, 0x50); }, true},
      {"offset", [](Tracked& t) { t.crtc(r::kCrtcOffset, 0x30); }, true},
      {"line compare", [](Tracked& t) { t.crtc(r::kCrtcLineCompare, 0x40); }, true},
      {"CRTC register written with its own value",
       [](Tracked& t) { t.crtc(r::kCrtcOffset, t.vga.crtc(r::kCrtcOffset)); }, false},
      {"screen off", [](Tracked& t) { t.seq(r::kSeqClockingMode, 0x21); }, true},
      {"sequencer reset", [](Tracked& t) { t.seq(r::kSeqReset, 0x01); }, true},
      {"256-colour shift off", [](Tracked& t) { t.gc(r::kGcMode, 0x00); }, true},
      {"text mode bit", [](Tracked& t) { t.gc(r::kGcMiscellaneous, 0x04); }, true},
      {"write path registers",
       [](Tracked& t) {
         t.gc(r::kGcBitMask, 0x0F);
         t.gc(r::kGcDataRotate, 0x18);
         t.gc(r::kGcSetReset, 0x05);
         t.gc(r::kGcEnableSetReset, 0x0F);
         t.gc(r::kGcReadMapSelect, 0x02);
         t.seq(r::kSeqMemoryMode, 0x06);
       },
       false},
      {"status reads and index writes",
       [](Tracked& t) {
         t.vga.input_status1();
         t.vga.out8(r::kCrtcIndexPort, r::kCrtcOffset);
         t.vga.out8(r::kGraphicsIndexPort, r::kGcBitMask);
         t.vga.out8(r::kSequencerIndexPort, r::kSeqMapMask);
       },
       false},
      {"frames pass",
       [](Tracked& t) {
         for (int i = 0; i < 40; ++i) t.next_frame();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tracked t;
    prepare_13h(t);
    ASSERT_TRUE(t.rescans());  // the first tracked scan always runs
    ASSERT_FALSE(t.rescans());
    c.act(t);
    EXPECT_EQ(t.rescans(), c.changes);
    EXPECT_FALSE(t.rescans());  // and once scanned, the change is taken
  }
}

TEST(ChangeTracking, TextIsScannedAgainWhenItsBlinkOrCursorPhaseTurns) {
  struct Screen {
    const char* name;
    uint8_t attribute;   // of the cell at (0, 1)
    bool cursor_hidden;  // CR0A bit 5
    int rescans;         // in 40 frames from frame 1
  };
  // Characters turn every 16 frames and the cursor every 8: frames 8, 16, 24, 32, 40 turn one or
  // the other; a screen that shows neither stays as it was.
  const Screen screens[] = {
      {"still text, no cursor", 0x07, true, 0},
      {"cursor", 0x07, false, 5},
      {"blinking character", 0x87, true, 2},
      {"both", 0x87, false, 5},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    Tracked t;
    t.bios.set_mode(0x03);
    t.vga.write(0xB8002, 0xDB);
    t.vga.write(0xB8003, s.attribute);
    if (s.cursor_hidden) t.crtc(r::kCrtcCursorStart, 0x20);
    t.next_frame();
    ASSERT_TRUE(t.rescans());
    int rescans = 0;
    for (int i = 0; i < 40; ++i) {
      t.next_frame();
      rescans += t.rescans() ? 1 : 0;
    }
    EXPECT_EQ(rescans, s.rescans);
  }
}

// A cursor placed outside the displayed cells never shows, so its phase does not matter.
TEST(ChangeTracking, CursorOffTheScreenDoesNotRescan) {
  Tracked t;
  t.bios.set_mode(0x03);
  t.crtc(r::kCrtcCursorLocationHigh, 0x3F);
  t.next_frame();
  ASSERT_TRUE(t.rescans());
  for (int i = 0; i < 40; ++i) {
    t.next_frame();
    EXPECT_FALSE(t.rescans()) << i;
  }
}

}  // namespace
}  // namespace vga_test
