// The frame hash is XXH3's 64-bit value whichever vector unit computes it: the frame logs of
// every machine must agree.
#include <gtest/gtest.h>
#include <xxhash.h>

#include <cstdint>
#include <vector>

#include "pc/frame.h"

namespace {

TEST(FrameHash, EqualsThePortableXxh3ForEveryLengthClass) {
  std::vector<uint8_t> bytes(720 * 400 * 3 + 17);
  uint32_t x = 1;
  for (uint8_t& b : bytes) {
    x = x * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(x >> 24);
  }
  // XXH3 takes different routes for short inputs, middling ones and long ones, and for tails.
  for (size_t size : {size_t{0}, size_t{3}, size_t{16}, size_t{17}, size_t{128}, size_t{129},
                      size_t{240}, size_t{241}, size_t{1024}, size_t{1025}, size_t{320 * 400 * 3},
                      size_t{640 * 480 * 3}, bytes.size()}) {
    EXPECT_EQ(pc::rgb_hash(bytes.data(), size), XXH3_64bits(bytes.data(), size)) << size;
  }
}

}  // namespace
