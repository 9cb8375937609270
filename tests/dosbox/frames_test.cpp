// The DOS build in DOSBox shows the pictures of the hosted build: every finished image that
// DOSBox captured equals a frame of the hosted run, in the same order, in every scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/dosbox/dosbox_run.h"
#include "tests/dosbox/dosbox_schedule.h"
#include "tests/dosbox/frame_match.h"
#include "tests/support/run_support.h"

namespace dosbox_test {
namespace {

TEST(DosboxFrames, FinishedImagesEqualHostedFramesInOrder) {
  const std::string log_path = app_test::temp_path("hosted-frames.csv");
  const auto hosted = app_test::run_retrace("--headless --answers 11 --frame-log " + log_path);
  ASSERT_EQ(hosted.exit_code, 0) << hosted.err;
  const auto log = app_test::read_frame_log(log_path);
  ASSERT_EQ(scene_ranges(log).size(), 6u) << "hosted run without its four video modes";

  // The hosted frames that torn and wiping frames are made of, as pictures, written while
  // DOSBox runs.
  const std::string pictures = app_test::temp_path("hosted-pictures");
  std::filesystem::remove_all(pictures);
  std::filesystem::create_directories(pictures);
  app_test::RunResult pictures_run;
  std::thread writer([&] {
    pictures_run = app_test::run_retrace("--headless --answers 11 --frames " + pictures +
                                         " --frame-list " + frames_to_compare_with(log));
  });
  const DosboxRun run =
      run_in_dosbox("frames", std::string("--answers 11 --capture ") + "capture --keys " +
                                  kShortenedShowKeys + " --timeout " + kShortenedShowLimit);
  writer.join();
  ASSERT_EQ(pictures_run.exit_code, 0) << pictures_run.err;
  ASSERT_EQ(run.exit_code, 0) << "see " << run.folder << "/run.log";

  FrameMatcher matcher(log, pictures);
  const int files = for_each_captured_frame(run.folder + "/capture",
                                            [&](const CapturedFrame& f) { matcher.add(f); });
  ASSERT_GT(files, 0) << "DOSBox recorded no video";
  matcher.finish();
  const FrameComparison& r = matcher.result();
  std::printf(
      "captured %lu frames: %lu in text mode, %lu blank, %lu settling after a mode change, %lu "
      "of the backdrop being drawn, %lu between scenes; compared %lu: matched %lu, torn between "
      "two consecutive hosted frames %lu, wiping from a picture of the last match %lu, neither "
      "%zu; held frames %lu, matched %lu; out of order %lu\n",
      r.captured, r.text_mode, r.blank, r.settling, r.backdrop, r.transition, r.compared, r.matched,
      r.torn, r.wiping, r.unmatched.size(), r.held_compared, r.held_matched, r.out_of_order);
  for (const auto& [name, scene] : r.scenes)
    std::printf("  %s: %lu matched, %lu torn, %lu wiping after it\n", name.c_str(), scene.matched,
                scene.torn, scene.wiping);

  // Every compared frame is a hosted frame, torn between two consecutive ones, or a wipe from
  // the picture that Esc left.
  EXPECT_EQ(r.compared, r.matched + r.torn + r.wiping);
  // Between scenes, unchecked: the logo scene's first four frames, which DOSBox shows at the
  // pictures' scan-line repeat, and in some runs a few first object frames in colours between
  // two hosted frames' (docs/dos.md).
  constexpr uint64_t kUncheckedBetweenScenes = 12;
  for (const auto& b : r.between)
    std::printf("  between scenes: capture frame %lu, after hosted frame %lu\n", b.index, b.after);
  // A frame equal to the one before it shows a picture that nothing is drawing into: finished.
  EXPECT_EQ(r.held_matched, r.held_compared);
  for (const std::string& example : r.unmatched_held)
    ADD_FAILURE() << "no hosted frame: " << example;
  EXPECT_EQ(r.out_of_order, 0u);
  uint64_t torn_elsewhere = 0;
  for (const auto& [name, scene] : r.scenes) {
    EXPECT_GT(scene.matched, 0u) << name;
    // Only the logo scene draws into the page being shown; the others draw into a hidden page
    // or between two frames, but the first object frames can change colour while shown.
    if (name != "logo") torn_elsewhere += scene.torn;
  }
  EXPECT_LE(r.transition + torn_elsewhere, kUncheckedBetweenScenes);
  // The logo takes two retraces a frame: about every other captured logo frame tears.
  EXPECT_GT(r.scenes.at("logo").torn * 4, r.scenes.at("logo").matched);
}

}  // namespace
}  // namespace dosbox_test
