// The whole programme, headless, with and without the card: the modes and frame counts of
// every scene in the frame log, the same pictures either way, and the exit code.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/run_support.h"

namespace {

using app_test::Segment;

// Pictures one and two (1276 frames) and the logo with its wipe (650) share the 320 x 400
// scan at 70 Hz; the 320 x 240 mode carries the wait, the fractal, the objects and their
// wipes; the end text runs in mode 12h with its fill wipe; the final picture in mode 13h.
const std::vector<Segment> kProgramme = {
    {320, 400, 70.0863, 1276 + 600 + 50},
    {320, 480, 59.7130, 30 + 485 + 60 + 3996 + 60},
    {640, 480, 59.9405, 5 + 13 * (480 + 600) + 119},
    {320, 400, 70.0863, 762},
};

// Frames are numbered from 0 and follow each other by exactly one period of the mode in
// force; every rate is one of the four that the registers of the show's modes give.
void expect_frame_times(const std::vector<app_test::LogLine>& log) {
  for (size_t i = 0; i < log.size(); ++i) ASSERT_EQ(log[i].frame, i);
  for (size_t i = 1; i < log.size(); ++i) {
    if (log[i].refresh_hz != log[i - 1].refresh_hz || log[i].height != log[i - 1].height) continue;
    ASSERT_NEAR(log[i].time_s - log[i - 1].time_s, 1.0 / log[i].refresh_hz, 2e-9) << "frame " << i;
  }
  for (const auto& l : log) {
    const bool known =
        std::abs(l.refresh_hz - 70.086) < 0.005 || std::abs(l.refresh_hz - 70.087) < 0.005 ||
        std::abs(l.refresh_hz - 59.940) < 0.005 || std::abs(l.refresh_hz - 59.713) < 0.005;
    ASSERT_TRUE(known) << "frame " << l.frame << " at " << l.refresh_hz << " Hz";
  }
}

void expect_programme(const std::vector<app_test::LogLine>& log) {
  const auto segments = app_test::segments(log);
  ASSERT_EQ(segments.size(), kProgramme.size());
  for (size_t i = 0; i < segments.size(); ++i) {
    EXPECT_EQ(segments[i].width, kProgramme[i].width) << "segment " << i;
    EXPECT_EQ(segments[i].height, kProgramme[i].height) << "segment " << i;
    EXPECT_NEAR(segments[i].refresh_hz, kProgramme[i].refresh_hz, 0.005) << "segment " << i;
    EXPECT_EQ(segments[i].frames, kProgramme[i].frames) << "segment " << i;
  }
}

// With the card: the whole show once, music in the timer interrupt included. That the frames
// are the same without the card and at the wrong port is checked with the music.
TEST(Programme, RunsEveryScenePlaceInOrder) {
  const std::string path = app_test::temp_path("programme.csv");
  const auto r = app_test::run_retrace("--headless --answers 11 --frame-log " + path);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto log = app_test::read_frame_log(path);
  expect_programme(log);
  expect_frame_times(log);
}

}  // namespace
