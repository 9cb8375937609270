// Frame timing from the CRTC totals and dot clock; input status 1 and the retrace times.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/vga/vga_rig.h"

namespace vga_test {
namespace {

struct ModeCase {
  const char* name;
  std::function<void(Rig&)> set;
  double hz;
  int64_t dot_hz;
  int64_t line_dots;
  int total_lines;
  int display_lines;
  int64_t display_dots;
  int vsync_start;
};

std::vector<ModeCase> mode_cases() {
  return {
      {"13h", [](Rig& r) { r.bios.set_mode(0x13); }, 70.086, 25'175'000, 800, 449, 400, 640, 412},
      {"mode X 320x200", [](Rig& r) { r.set_modex_320x200(); }, 70.086, 25'175'000, 800, 449, 400,
       640, 412},
      {"03h", [](Rig& r) { r.bios.set_mode(0x03); }, 70.087, 28'322'000, 900, 449, 400, 720, 412},
      {"12h", [](Rig& r) { r.bios.set_mode(0x12); }, 59.940, 25'175'000, 800, 525, 480, 640, 490},
      {"mode X 320x240", [](Rig& r) { r.set_modex_320x240(); }, 59.713, 25'175'000, 800, 527, 480,
       640, 490},
  };
}

// Exact time of `dots` dot clocks, in picoseconds (rounded down).
pc::Time dots_time(int64_t dots, int64_t hz) {
  return pc::RationalPeriod{dots, hz}.after(1);
}

TEST(Timing, RefreshRatesFollowFromTotalsAndDotClock) {
  for (const ModeCase& m : mode_cases()) {
    SCOPED_TRACE(m.name);
    Rig rig;
    m.set(rig);
    EXPECT_NEAR(rig.vga.refresh_hz(), m.hz, 0.005);
    // Retraces follow one another at the frame period, without drift over many frames.
    const pc::Time first = rig.vga.next_vertical_sync();
    rig.now = first;
    for (int i = 0; i < 1000; ++i) rig.now = rig.vga.next_vertical_sync();
    const pc::Time expect = dots_time(1000 * m.line_dots * m.total_lines, m.dot_hz);
    EXPECT_LE(std::abs((rig.now - first) - expect), 1);
    EXPECT_NEAR(1000.0 / pc::to_seconds(rig.now - first), m.hz, 0.005);
  }
}

// Follows input status 1 through one whole frame from the start of vertical sync and checks
// every change: sync for exactly the lines VRS to the VRE match, display enable off from each
// line's display end to its end and on no line after the last displayed one.
TEST(Timing, InputStatusBitsChangeAtLineAndDisplayEnds) {
  for (const ModeCase& m : mode_cases()) {
    SCOPED_TRACE(m.name);
    Rig rig;
    m.set(rig);
    const pc::Time sync = rig.vga.next_vertical_sync();
    rig.now = sync;
    EXPECT_EQ(rig.vga.input_status1(), 0x09);
    auto at_line = [&](int line, int64_t dot) {
      const int lines = (line - m.vsync_start + m.total_lines) % m.total_lines;
      return sync + dots_time(lines * m.line_dots + dot, m.dot_hz);
    };
    struct Change {
      pc::Time time;
      uint8_t status;
    };
    std::vector<Change> expected = {{at_line(m.vsync_start + 2, 0), 0x01}};
    for (int line = 0; line < m.display_lines; ++line) {
      expected.push_back({at_line(line, 0), 0x00});
      expected.push_back({at_line(line, m.display_dots), 0x01});
    }
    expected.push_back({sync + dots_time(m.total_lines * m.line_dots, m.dot_hz), 0x09});
    // Line 0 is reached after the wrap; its time counts from the retrace a frame earlier.
    for (Change& c : expected) {
      if (c.time < at_line(m.vsync_start + 2, 0)) {
        c.time += dots_time(m.total_lines * m.line_dots, m.dot_hz);
      }
    }
    for (size_t i = 0; i < expected.size(); ++i) {
      const pc::Time next = rig.vga.next_status_change();
      ASSERT_LE(std::abs(next - expected[i].time), 1) << "change " << i;
      rig.now = next;
      ASSERT_EQ(rig.vga.input_status1(), expected[i].status) << "change " << i;
      if (i + 1 < expected.size()) {
        rig.now = next - 1;  // just before: still the previous value
        ASSERT_NE(rig.vga.input_status1(), expected[i].status) << "change " << i;
        rig.now = next;
      }
    }
  }
}

TEST(Timing, RetimingKeepsTheBeamLineOrStartsANewFrame) {
  const pc::Time line13 = dots_time(800, 25'175'000);
  {
    Rig rig;
    rig.bios.set_mode(0x13);
    const pc::Time sync = rig.vga.next_vertical_sync();
    // Halfway through line 100 of the frame after this sync, switch to 320 x 240.
    rig.now = sync + 37 * line13 + 100 * line13 + line13 / 2;
    rig.set_modex_320x240();
    EXPECT_EQ(rig.vga.next_vertical_sync(), rig.now + dots_time(390 * 800, 25'175'000));
  }
  {
    Rig rig;
    rig.bios.set_mode(0x12);
    const pc::Time sync = rig.vga.next_vertical_sync();
    rig.now = sync + 10 * line13;  // line 500: beyond 13h's 449 lines, so a new frame starts
    rig.bios.set_mode(0x13);
    EXPECT_EQ(rig.vga.next_vertical_sync(), rig.now + dots_time(412 * 800, 25'175'000));
  }
}

TEST(Timing, NextVerticalSyncIsStrictlyLater) {
  Rig rig;
  rig.bios.set_mode(0x13);
  const pc::Time sync = rig.vga.next_vertical_sync();
  EXPECT_GT(sync, rig.now);
  rig.now = sync;
  EXPECT_EQ(rig.vga.next_vertical_sync(), sync + dots_time(800 * 449, 25'175'000));
  rig.now = sync + 5;
  EXPECT_EQ(rig.vga.next_vertical_sync(), sync + dots_time(800 * 449, 25'175'000));
}

}  // namespace
}  // namespace vga_test
