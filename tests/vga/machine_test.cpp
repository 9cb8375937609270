// The VGA inside the machine: a program polling input status 1 through the port bus, and the
// frames the machine scans out at each start of vertical sync.
#include <gtest/gtest.h>

#include <vector>

#include "hw/vga_registers.h"
#include "pc/machine.h"

namespace vga_test {
namespace {

namespace vga = hw::vga;

struct Frames : pc::FrameSink {
  void on_frame(const pc::Frame& f) override { frames.push_back(f); }
  std::vector<pc::Frame> frames;
};

TEST(VgaInMachine, RetraceWaitLoopEndsAtSyncStartAndEachSyncScansAFrame) {
  pc::Machine m;
  Frames sink;
  m.set_frame_sink(&sink);
  m.video_bios().set_mode(0x13);
  m.bus().out16(vga::kCrtcIndexPort, 0x120C);  // start address 1200h
  auto wait_retrace = [&] {
    while (m.bus().in8(vga::kInputStatus1Port) & vga::kStatusVerticalRetrace) {
    }
    while (!(m.bus().in8(vga::kInputStatus1Port) & vga::kStatusVerticalRetrace)) {
    }
  };
  wait_retrace();
  const pc::Time first = m.now();
  ASSERT_EQ(sink.frames.size(), 1u);
  EXPECT_EQ(sink.frames[0].time, first);
  EXPECT_EQ(sink.frames[0].width, 320);
  EXPECT_EQ(sink.frames[0].height, 400);
  EXPECT_EQ(sink.frames[0].start_address, 0x1200);
  EXPECT_NEAR(sink.frames[0].refresh_hz, 70.086, 0.005);
  for (int i = 0; i < 69; ++i) wait_retrace();
  ASSERT_EQ(sink.frames.size(), 70u);
  EXPECT_NEAR(pc::to_seconds(m.now() - first), 69 / 70.0863, 1e-6);
  for (size_t i = 1; i < sink.frames.size(); ++i) {
    EXPECT_EQ(sink.frames[i].number, sink.frames[i - 1].number + 1);
  }
}

}  // namespace
}  // namespace vga_test
