// Stepping through a clock's periods without division lands on exactly the boundaries that
// RationalPeriod::after gives, however far it goes and wherever it is moved to.
#include <gtest/gtest.h>

#include "pc/clock.h"

namespace {

struct Clock {
  const char* name;
  pc::RationalPeriod period;
};

const Clock kClocks[] = {
    {"PIT divisor 1", {1, 1'193'182}},       {"PIT divisor 65536", {65536, 1'193'182}},
    {"PIT divisor 1193", {1193, 1'193'182}}, {"mode 13h line", {800, 25'175'000}},
    {"text line", {900, 28'322'000}},        {"GF1 at 14 voices", {1, 44'100}},
};

TEST(PeriodSteps, StepsAheadAndSeeksLandOnTheExactBoundaries) {
  constexpr pc::Time kOrigin = 123'456'789;
  for (const Clock& c : kClocks) {
    SCOPED_TRACE(c.name);
    pc::PeriodSteps steps(c.period, kOrigin);
    for (int64_t n = 0; n < 200'000; ++n) {
      ASSERT_EQ(steps.time(), kOrigin + c.period.after(n)) << n;
      ASSERT_EQ(steps.next(), kOrigin + c.period.after(n + 1)) << n;
      if (n % 997 == 0) {
        for (int64_t k : {0, 1, 2, 527, 1100}) {
          ASSERT_EQ(steps.ahead(k), kOrigin + c.period.after(n + k)) << n << "+" << k;
        }
      }
      steps.step();
    }
    // Far into a long run: an hour of periods, then back to the start.
    const int64_t far = c.period.count_at(3600 * pc::kPicosecondsPerSecond);
    steps.seek(far);
    EXPECT_EQ(steps.time(), kOrigin + c.period.after(far));
    steps.step();
    EXPECT_EQ(steps.time(), kOrigin + c.period.after(far + 1));
    steps.seek(0);
    EXPECT_EQ(steps.time(), kOrigin);
  }
}

// seek_time finds the last boundary at or before a time, also at and one picosecond around a
// boundary, where rounding down the boundary's time matters.
TEST(PeriodSteps, SeekTimeFindsTheLastBoundaryAtOrBefore) {
  constexpr pc::Time kOrigin = 5'000;
  for (const Clock& c : kClocks) {
    SCOPED_TRACE(c.name);
    pc::PeriodSteps steps(c.period, kOrigin);
    for (int64_t n : {int64_t{1}, int64_t{2}, int64_t{3}, int64_t{1000}, int64_t{123'457}}) {
      const pc::Time at = kOrigin + c.period.after(n);
      steps.seek_time(at);
      EXPECT_EQ(steps.count(), n);
      steps.seek_time(at - 1);
      EXPECT_EQ(steps.count(), n - 1);
      steps.seek_time(at + 1);
      EXPECT_EQ(steps.count(), n);
    }
    steps.seek_time(kOrigin - 1);  // before the origin: the first boundary
    EXPECT_EQ(steps.count(), 0);
    EXPECT_EQ(steps.time(), kOrigin);
  }
}

}  // namespace
