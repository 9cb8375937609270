// Every line drawer the processor may be given draws the same bytes as the plain one, for any
// fetch stride, line length and colours.
#include <gtest/gtest.h>

#include <vector>

#include "pc/vga_scan_out.h"

namespace vga_test {
namespace {

using pc::scan::DotFormat;

TEST(LineDrawers, FastDrawersDrawWhatThePlainOnesDraw) {
  uint32_t x = 99;
  auto next = [&x] {
    x = x * 1664525u + 1013904223u;
    return x;
  };
  std::vector<uint32_t> memory(0x10000);
  for (uint32_t& word : memory) word = next();
  int compared = 0;
  for (DotFormat format : {DotFormat::kText, DotFormat::kEightBit, DotFormat::kPlanar,
                           DotFormat::kHalves, DotFormat::kInterleaved}) {
    const pc::scan::LineDrawer fast = pc::scan::line_drawer(format);
    const pc::scan::LineDrawer plain = pc::scan::portable_line_drawer(format);
    if (fast == plain) continue;
    for (int dots : {8, 9}) {
      for (ptrdiff_t stride : {1, 2, 4}) {
        for (int count : {1, 3, 4, 5, 40, 81}) {
          SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(format) << " dots "
                                          << dots << " stride " << stride << " count " << count);
          pc::scan::FrameSetup frame;
          frame.dots = dots;
          frame.format = format;
          for (int v = 0; v < 16; ++v) {
            frame.colours.attribute[v] = next() & 0xFFFFFF;
            for (int k = 0; k < 3; ++k) {
              frame.colours.components[k][v] =
                  static_cast<uint8_t>(frame.colours.attribute[v] >> (8 * k));
            }
          }
          for (int v = 0; v < 256; ++v) {
            frame.colours.pairs[v] =
                frame.colours.attribute[v & 15] | uint64_t{frame.colours.attribute[v >> 4]} << 24;
            frame.colours.direct[v] = next() & 0xFFFFFF;
          }
          pc::scan::Fetch fetch;
          fetch.words = memory.data() + 1000;
          fetch.stride = stride;
          fetch.count = count;
          const size_t bytes = static_cast<size_t>(count) * 9 * 3;
          std::vector<uint8_t> a(bytes + 8, 0xEE), b(bytes + 8, 0xEE);
          pc::TimedInputs timed;
          fast(frame, fetch, memory.data(), a.data(), timed);
          plain(frame, fetch, memory.data(), b.data(), timed);
          const int pixels = format == DotFormat::kEightBit ? 4 : dots;
          const size_t drawn = static_cast<size_t>(count) * pixels * 3;
          ASSERT_EQ(std::vector<uint8_t>(a.begin(), a.begin() + drawn),
                    std::vector<uint8_t>(b.begin(), b.begin() + drawn));
          ++compared;
        }
      }
    }
  }
  if (compared == 0) GTEST_SKIP() << "this processor runs the plain drawers only";
}

}  // namespace
}  // namespace vga_test
