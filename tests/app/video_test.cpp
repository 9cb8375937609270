// --video: an ordinary video file with the show's picture and sound, of the run's length.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/app/run_support.h"

namespace {

TEST(Video, HasThePictureTheSoundAndTheRunsDuration) {
  const std::string video = app_test::temp_path("show.mp4");
  const std::string log = app_test::temp_path("video.csv");
  const auto r = app_test::run_retrace("--headless --answers 2 --max-frames 300 --video " + video +
                                       " --frame-log " + log);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string probe = app_test::temp_path("probe.txt");
  ASSERT_EQ(std::system(("ffprobe -v error -show_entries format=duration:stream=codec_type -of "
                         "default=noprint_wrappers=1 " +
                         video + " >" + probe)
                            .c_str()),
            0);
  std::ifstream in(probe);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  EXPECT_NE(s.find("codec_type=video"), std::string::npos) << s;
  EXPECT_NE(s.find("codec_type=audio"), std::string::npos) << s;
  const auto at = s.find("duration=");
  ASSERT_NE(at, std::string::npos) << s;
  const double duration = std::stod(s.substr(at + 9));
  const auto frames = app_test::read_frame_log(log);
  ASSERT_EQ(frames.size(), 300u);
  EXPECT_NEAR(duration, frames.back().time_s, 0.05);
}

TEST(Video, AnUnwritableFileIsAnErrorBeforeTheShow) {
  const auto r =
      app_test::run_retrace("--headless --answers 2 --max-frames 5 --video /nonexistent/dir/x.mp4");
  EXPECT_NE(r.exit_code, 0);
  EXPECT_NE(r.err.find("retrace:"), std::string::npos);
}

}  // namespace
