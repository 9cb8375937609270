// Which frames the window draws: changed pictures only, at most one per host refresh, and a
// picture held back is drawn by the first frame of a later refresh.
#include "host/window/present_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = host::PresentSchedule::Clock;

constexpr auto kRefresh = 16ms;

struct Picture {
  std::vector<uint8_t> rgb = std::vector<uint8_t>(4 * 2 * 3, 0);
  pc::Frame frame(bool repeated = false) const {
    pc::Frame f;
    f.width = 4;
    f.height = 2;
    f.rgb = rgb.data();
    f.repeated = repeated;
    return f;
  }
};

class PresentScheduleTest : public testing::Test {
 protected:
  bool due_at(std::chrono::milliseconds at, bool repeated = false) {
    return schedule_.due(picture_.frame(repeated), start_ + at);
  }
  void change_picture() { ++picture_.rgb[5]; }

  host::PresentSchedule schedule_{kRefresh};
  Picture picture_;
  Clock::time_point start_ = Clock::now();
};

TEST_F(PresentScheduleTest, DrawsTheFirstFrameAndThenOnlyChangedPictures) {
  EXPECT_TRUE(due_at(0ms));
  EXPECT_FALSE(due_at(20ms));  // same pixels, though not marked repeated
  change_picture();
  EXPECT_TRUE(due_at(40ms));
  EXPECT_FALSE(due_at(60ms));
}

TEST_F(PresentScheduleTest, AtMostOnceARefreshAndTheHeldPictureFollows) {
  EXPECT_TRUE(due_at(0ms));
  change_picture();
  EXPECT_FALSE(due_at(14ms));  // the same refresh as the frame before
  EXPECT_TRUE(due_at(28ms));   // a later one: the held picture, unchanged since, is drawn
  change_picture();
  EXPECT_TRUE(due_at(42ms));
  EXPECT_FALSE(due_at(56ms));
}

TEST_F(PresentScheduleTest, SeventyFramesASecondOnASixtyHertzDisplayDrawOncePerRefresh) {
  int drawn = 0;
  for (int n = 0; n < 70; ++n) {
    change_picture();
    drawn += due_at(std::chrono::milliseconds(n * 1000 / 70)) ? 1 : 0;
  }
  EXPECT_GE(drawn, 1000 / 16 - 1);
  EXPECT_LE(drawn, 1000 / 16 + 1);
}

TEST_F(PresentScheduleTest, TrustsTheMachinesRepeatedMarkOnceItIsSeen) {
  EXPECT_TRUE(due_at(0ms));
  change_picture();
  EXPECT_FALSE(due_at(20ms, true));  // marked repeated: not looked at
  EXPECT_TRUE(due_at(40ms));         // a machine that marks repeats changed the picture
  EXPECT_TRUE(due_at(60ms));         // not marked: taken as changed, without hashing
  EXPECT_FALSE(due_at(80ms, true));
}

TEST_F(PresentScheduleTest, RedrawsWhenTheWindowLostItsPicture) {
  EXPECT_TRUE(due_at(0ms));
  EXPECT_FALSE(due_at(20ms));
  schedule_.redraw();
  EXPECT_TRUE(due_at(40ms));
  EXPECT_FALSE(due_at(60ms));
}

}  // namespace
