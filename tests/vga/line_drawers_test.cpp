// Every line drawer the processor may be given draws the same bytes as the plain one, for any
// fetch stride, line length and colours.
#include <gtest/gtest.h>

#include <vector>

#include "pc/vga_scan_out.h"

namespace vga_test {
namespace {

using pc::scan::DotFormat;

// The fixed seed gives the same sequence on every run, so a mismatch can be repeated; the product
// wraps modulo 2^32.
struct Noise {
  uint32_t x = 99;
  uint32_t next() {
    x = x * 1664525u + 1013904223u;
    return x;
  }
};

// A frame set-up with random colours in every table the drawers read.
pc::scan::FrameSetup random_frame(DotFormat format, int dots, Noise& noise) {
  pc::scan::FrameSetup frame;
  frame.dots = dots;
  frame.format = format;
  pc::scan::Colours& c = frame.colours;
  // The tables hold the same colours in different layouts and must agree, since drawers may read
  // different ones. Component 0 is the lowest byte of the colour.
  for (int v = 0; v < 16; ++v) {
    c.attribute[v] = noise.next() & 0xFFFFFF;
    for (int k = 0; k < 3; ++k)
      c.components[k][v] = static_cast<uint8_t>(c.attribute[v] >> (8 * k));
  }
  for (int v = 0; v < 256; ++v) {
    // Two 24-bit pixels in one word, the low nibble's colour lowest: entry 21h holds attribute 1
    // in bits 0 to 23 and attribute 2 in bits 24 to 47. The attributes must be filled in first.
    c.pairs[v] = c.attribute[v & 15] | uint64_t{c.attribute[v >> 4]} << 24;
    c.direct[v] = noise.next() & 0xFFFFFF;
  }
  return frame;
}

// The bytes a drawer makes of `count` character clocks from `memory` + 1000.
std::vector<uint8_t> draw(pc::scan::LineDrawer drawer, const pc::scan::FrameSetup& frame,
                          const std::vector<uint32_t>& memory, ptrdiff_t stride, int count) {
  pc::scan::Fetch fetch;
  fetch.words = memory.data() + 1000;
  fetch.stride = stride;
  fetch.count = count;
  // Room for the widest case, nine dots a clock, and 8 bytes more. The final resize keeps only the
  // line's own pixels, so bytes stored past them are not compared.
  std::vector<uint8_t> out(static_cast<size_t>(count) * 9 * 3 + 8, 0xEE);
  pc::TimedInputs timed;
  drawer(frame, fetch, memory.data(), out.data(), timed);
  // The eight-bit format makes four pixels a clock whatever the dot count.
  const int pixels = frame.format == DotFormat::kEightBit ? 4 : frame.dots;
  out.resize(static_cast<size_t>(count) * pixels * 3);
  return out;
}

TEST(LineDrawers, FastDrawersDrawWhatThePlainOnesDraw) {
  Noise noise;
  std::vector<uint32_t> memory(0x10000);
  for (uint32_t& word : memory) word = noise.next();
  int compared = 0;
  for (DotFormat format : {DotFormat::kText, DotFormat::kEightBit, DotFormat::kPlanar,
                           DotFormat::kHalves, DotFormat::kInterleaved}) {
    const pc::scan::LineDrawer fast = pc::scan::line_drawer(format);
    const pc::scan::LineDrawer plain = pc::scan::portable_line_drawer(format);
    // The same function in both places leaves nothing to compare for this format.
    if (fast == plain) continue;
    for (int dots : {8, 9}) {
      const pc::scan::FrameSetup frame = random_frame(format, dots, noise);
      for (ptrdiff_t stride : {1, 2, 4}) {
        // Counts on and beside multiples of four also exercise the clocks left over after whole
        // groups.
        for (int count : {1, 3, 4, 5, 40, 81}) {
          EXPECT_EQ(draw(fast, frame, memory, stride, count),
                    draw(plain, frame, memory, stride, count))
              << "format " << static_cast<int>(format) << " dots " << dots << " stride " << stride
              << " count " << count;
          ++compared;
        }
      }
    }
  }
  // With no pair compared the test reports a skip, not a pass.
  if (compared == 0) GTEST_SKIP() << "this processor runs the plain drawers only";
}

}  // namespace
}  // namespace vga_test
