// The executable, headless: the dialogue on standard output, the programme in the frame log,
// and the exit codes.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/run_support.h"

namespace {

using app_test::read_frame_log;
using app_test::run_retrace;
using app_test::temp_path;

// The driver's own strings end in a $ that DOS takes as the terminator and does not print, so the
// expected output lacks it.
const std::string kDevicePrompt = "\r\nSelect sound device:\r\n1. Gravis UltraSound\n\r2. None\n\r";
const std::string kPortPrompt =
    "\r\nWhich Baseport is your GUS at?\r\n\r\n1. 220\r\n2. 240\r\n\r\n";

// Answer 2 declines the card, so the port question is not put and the output is the first prompt
// alone.
TEST(HeadlessRun, AnswersFromStandardInputOrTheOptionRunTheSameProgramme) {
  const std::string piped = temp_path("piped.csv"), given = temp_path("given.csv");
  const auto a = run_retrace("--headless --max-frames 1500 --frame-log " + piped, "2");
  const auto b = run_retrace("--headless --max-frames 1500 --answers 2 --frame-log " + given);
  ASSERT_EQ(a.exit_code, 0) << a.err;
  ASSERT_EQ(b.exit_code, 0) << b.err;
  EXPECT_EQ(a.out, kDevicePrompt);
  EXPECT_EQ(b.out, kDevicePrompt);
  const auto la = read_frame_log(piped), lb = read_frame_log(given);
  // Stops the test on unequal lengths, since the loop indexes both logs by the first one's size.
  ASSERT_EQ(la.size(), lb.size());
  for (size_t i = 0; i < la.size(); ++i) ASSERT_EQ(la[i].hash, lb[i].hash) << "frame " << i;
}

// The first 1 picks the card, the second its port; ShowDriver asks both before it sets a video
// mode.
TEST(HeadlessRun, TheCardsPortIsAskedForWithTheCard) {
  const auto r = run_retrace("--headless --answers 11 --max-frames 1");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, kDevicePrompt + kPortPrompt);
}

TEST(HeadlessRun, EndOfConsoleInputStopsWithOneLineAndCode2) {
  // Input runs out at three points: at once, after a wrong key that makes ask read again, and at
  // the port question.
  for (const char* input : {"", "x", "1"}) {
    const auto r = run_retrace("--headless", input);
    EXPECT_EQ(r.exit_code, 2) << input;
    EXPECT_NE(r.err.find("console input ended"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(HeadlessRun, MaxFramesStopsTheRun) {
  const std::string path = temp_path("max.csv");
  // Reaching the limit is a normal end, hence code 0, with frames 0 to 6 logged.
  const auto r = run_retrace("--headless --answers 2 --max-frames 7 --frame-log " + path);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(read_frame_log(path).size(), 7u);
}

TEST(HeadlessRun, BadOptionsAreRefused) {
  for (const char* args : {"--headless --bogus", "--headless --frames /tmp/x",
                           "--headless --frame-step 5", "--headless --keys esc@x --answers 2",
                           "--headless --max-frames 0", "--headless --gus-port 300"}) {
    const auto r = run_retrace(args);
    EXPECT_EQ(r.exit_code, 2) << args;
    EXPECT_FALSE(r.err.empty()) << args;
  }
}

TEST(HeadlessRun, FramesAreWrittenAsPngAtTheirScanSize) {
  const std::string dir = temp_path("frames");
  // Frames count from 0, so the run makes 0, 1 and 2; the list leaves out 1, whose file must not
  // exist.
  const auto r =
      run_retrace("--headless --answers 2 --max-frames 3 --frames " + dir + " --frame-list 0,2");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::ifstream f0(dir + "/frame-000000.png", std::ios::binary), f1(dir + "/frame-000001.png"),
      f2(dir + "/frame-000002.png", std::ios::binary);
  EXPECT_TRUE(f0.good());
  EXPECT_FALSE(f1.good());
  EXPECT_TRUE(f2.good());
  char magic[8] = {};
  f0.read(magic, 8);
  // A PNG file begins with the byte 89h and then the three letters, so the comparison starts at
  // the second byte.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace
