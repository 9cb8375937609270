// The DOS build in DOSBox shows the pictures of the hosted build: every finished image that
// DOSBox captured equals a frame of the hosted run, in the same order, in every scene.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/app/run_support.h"
#include "tests/dosbox/dosbox_run.h"
#include "tests/dosbox/dosbox_schedule.h"
#include "tests/dosbox/frame_match.h"

namespace dosbox_test {
namespace {

TEST(DosboxFrames, FinishedImagesEqualHostedFramesInOrder) {
  const std::string log_path = app_test::temp_path("hosted-frames.csv");
  const auto hosted = app_test::run_retrace("--headless --answers 11 --frame-log " + log_path);
  ASSERT_EQ(hosted.exit_code, 0) << hosted.err;
  const auto log = app_test::read_frame_log(log_path);
  ASSERT_EQ(scene_ranges(log).size(), 6u) << "hosted run without its four video modes";

  const DosboxRun run =
      run_in_dosbox("frames", std::string("--answers 11 --capture ") + "capture --keys " +
                                  kShortenedShowKeys + " --timeout " + kShortenedShowLimit);
  ASSERT_EQ(run.exit_code, 0) << "see " << run.folder << "/run.log";

  FrameMatcher matcher(log);
  const int files = for_each_captured_frame(run.folder + "/capture",
                                            [&](const CapturedFrame& f) { matcher.add(f); });
  ASSERT_GT(files, 0) << "DOSBox recorded no video";
  matcher.finish();
  const FrameComparison& r = matcher.result();
  std::printf(
      "captured %lu frames: %lu in text mode, %lu blank, %lu settling after a mode change, %lu "
      "of the backdrop being drawn, %lu between scenes; compared %lu, matched %lu; held frames "
      "%lu, matched %lu; "
      "out of order %lu\n",
      r.captured, r.text_mode, r.blank, r.settling, r.backdrop, r.transition, r.compared, r.matched,
      r.held_compared, r.held_matched, r.out_of_order);
  for (const auto& [name, scene] : r.scenes)
    std::printf("  %s: %lu matched\n", name.c_str(), scene.matched);

  // A frame equal to the one before it shows a picture that nothing is drawing into: finished.
  EXPECT_EQ(r.held_matched, r.held_compared);
  for (const std::string& example : r.unmatched_held)
    ADD_FAILURE() << "no hosted frame: " << example;
  EXPECT_EQ(r.out_of_order, 0u);
  for (const auto& [name, scene] : r.scenes) EXPECT_GT(scene.matched, 0u) << name;
  // Frames that tear (the logo drawn into the shown page, the wipes, palettes written while
  // the picture is scanned out) are the only others; most frames are finished images.
  EXPECT_GT(r.matched * 10, r.compared * 6);
}

}  // namespace
}  // namespace dosbox_test
