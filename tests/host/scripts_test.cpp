// The host's small languages: key scripts and frame lists.
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/common/frame_selection.h"
#include "host/common/key_script.h"

namespace {

using host::KeyEvent;

TEST(KeyScript, SingleFramesAndRangesBecomePressAndRelease) {
  const auto events = host::parse_key_script("space@5000-5010, esc@1200");
  // Events come out in order of frame, although the script names space first. A release is the
  // make code with bit 7 set, 0x39 becoming 0xB9. A single frame releases one frame later, at
  // 1201, and a range at its last frame, 5010.
  const std::vector<KeyEvent> expected = {{1200, 0x01}, {1201, 0x81}, {5000, 0x39}, {5010, 0xB9}};
  EXPECT_EQ(events, expected);
}

TEST(KeyScript, BadItemsAreRefused) {
  // `esc@5-5` is refused since press and release would fall on one frame; the long number fits no
  // 64-bit integer.
  for (const char* bad :
       {"esc", "esc@", "nokey@5", "esc@10-5", "esc@1x", "esc@5-5", "esc@99999999999999999999999"}) {
    EXPECT_THROW(host::parse_key_script(bad), std::invalid_argument) << bad;
  }
  EXPECT_TRUE(host::parse_key_script("").empty());
}

TEST(KeyScript, NamesGivePcScanCodes) {
  EXPECT_EQ(host::scan_code_of("Esc"), 0x01);
  EXPECT_EQ(host::scan_code_of("1"), 0x02);
  EXPECT_EQ(host::scan_code_of("0"), 0x0B);
  EXPECT_EQ(host::scan_code_of("q"), 0x10);
  EXPECT_EQ(host::scan_code_of("a"), 0x1E);
  EXPECT_EQ(host::scan_code_of("m"), 0x32);
  EXPECT_EQ(host::scan_code_of("enter"), 0x1C);
}

TEST(FrameSelection, ListsRangesAndSteps) {
  // Ranges include both ends, and a step of 0 adds no frames.
  const auto s = host::FrameSelection::parse("0,100,200-300", 0);
  EXPECT_TRUE(s.contains(0));
  EXPECT_TRUE(s.contains(100));
  EXPECT_FALSE(s.contains(101));
  EXPECT_TRUE(s.contains(200));
  EXPECT_TRUE(s.contains(300));
  EXPECT_FALSE(s.contains(301));
  // With an empty list the step alone selects: 1000 is a multiple of 500, 999 is not.
  const auto every = host::FrameSelection::parse("", 500);
  EXPECT_TRUE(every.contains(1000));
  EXPECT_FALSE(every.contains(999));
  EXPECT_THROW(host::FrameSelection::parse("5-2", 0), std::invalid_argument);
  EXPECT_THROW(host::FrameSelection::parse("a", 0), std::invalid_argument);
}

}  // namespace
