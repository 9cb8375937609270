// Stop signals end a run at once wherever it is, through its normal stop path: waiting for
// console input or in the middle of the show, the exit code is 128 + the signal and every
// output is finished as far as it got. A closed standard output does not end the run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/support/run_support.h"

namespace {

using app_test::RunningRetrace;

const std::string kPrompt = "Select sound device:";
const std::string kHeader = "frame,time_s,width,height,refresh_hz,start_address,rgb_hash\n";

struct StopSignal {
  int signal;
  const char* name;
};
const StopSignal kStopSignals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The log holds the header and then frames 0, 1, 2, ... each on a whole line of seven fields.
size_t expect_whole_lines(const std::string& path) {
  const std::string text = slurp(path);
  EXPECT_EQ(text.substr(0, kHeader.size()), kHeader);
  EXPECT_EQ(text.back(), '\n');
  std::istringstream lines(text.substr(kHeader.size()));
  std::string line;
  size_t n = 0;
  for (; std::getline(lines, line); ++n) {
    EXPECT_EQ(line.substr(0, line.find(',')), std::to_string(n));
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 6) << line;
  }
  return n;
}

TEST(StopSignals, EndTheWaitForConsoleInput) {
  for (const StopSignal& s : kStopSignals) {
    const std::string log = app_test::temp_path(std::string("prompt-") + s.name + ".csv");
    RunningRetrace run({"--headless", "--max-frames", "50", "--frame-log", log},
                       RunningRetrace::Input::OpenPipe);
    ASSERT_TRUE(run.wait_for_output(kPrompt)) << s.name;
    run.signal_group(s.signal);
    EXPECT_EQ(run.wait(), 128 + s.signal) << s.name << ": " << run.err();
    EXPECT_EQ(slurp(log), kHeader) << s.name;
  }
}

TEST(StopSignals, EndAConsoleThatNeverGivesAnAnswer) {
  RunningRetrace run({"--headless", "--max-frames", "50"}, RunningRetrace::Input::DevZero);
  ASSERT_TRUE(run.wait_for_output(kPrompt));
  run.signal_group(SIGTERM);
  EXPECT_EQ(run.wait(), 128 + SIGTERM) << run.err();
}

TEST(StopSignals, FinishTheFrameLogAndTheWavOfARunningShow) {
  for (const StopSignal& s : kStopSignals) {
    const std::string log = app_test::temp_path(std::string("show-") + s.name + ".csv");
    const std::string wav = app_test::temp_path(std::string("show-") + s.name + ".wav");
    RunningRetrace run({"--headless", "--answers", "11", "--frame-log", log, "--wav", wav},
                       RunningRetrace::Input::OpenPipe);
    // Well into the show: several batches of the log are on disk.
    ASSERT_TRUE(RunningRetrace::wait_for_size(log, 64 * 1024)) << s.name;
    run.signal_group(s.signal);
    EXPECT_EQ(run.wait(), 128 + s.signal) << s.name << ": " << run.err();
    EXPECT_GT(expect_whole_lines(log), 500u) << s.name;
    // The WAV's header gives the size of the sound that is in the file.
    const std::string sound = slurp(wav);
    ASSERT_GT(sound.size(), 44u) << s.name;
    uint32_t data_bytes = 0;
    std::memcpy(&data_bytes, sound.data() + 40, 4);
    EXPECT_EQ(data_bytes, sound.size() - 44) << s.name;
  }
}

TEST(StopSignals, AClosedStandardOutputIsSaidOnceAndTheRunGoesOn) {
  const std::string log = app_test::temp_path("closed-stdout.csv");
  RunningRetrace run({"--headless", "--answers", "11", "--max-frames", "400", "--frame-log", log},
                     RunningRetrace::Input::OpenPipe, true);
  EXPECT_EQ(run.wait(), 0) << run.err();
  EXPECT_EQ(expect_whole_lines(log), 400u);
  const std::string err = run.err();
  EXPECT_NE(err.find("standard output cannot be written (Broken pipe)"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
