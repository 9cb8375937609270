// Bad options and unusable outputs are refused before the show with one line, and an output
// that fails during the run ends it with one line naming the file and the cause.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/run_support.h"
#include "tests/support/small_disk.h"

namespace {

using app_test::run_retrace;
using app_test::temp_path;

// A missing or unreadable file gives an empty string, so comparing with expected content also
// catches a file that has gone. Binary mode keeps the sizes exact.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// `says` need only occur somewhere in standard error, and `what` just labels a failure. The checks
// are EXPECTs, so a caller's loop goes on to its remaining cases.
void expect_one_line(const app_test::RunResult& r, int code, const std::string& says,
                     const std::string& what) {
  EXPECT_EQ(r.exit_code, code) << what << ": " << r.err;
  EXPECT_NE(r.err.find("retrace: "), std::string::npos) << what;
  EXPECT_NE(r.err.find(says), std::string::npos) << what << ": " << r.err;
  // Exactly one newline means the message is ended and nothing else is printed; an empty standard
  // error fails too.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << what << ": " << r.err;
}

TEST(Outputs, BadValuesAreRefusedWithTheRule) {
  const std::string count = "must be a whole number from 1 to 1000000000";
  const std::string frames = temp_path("no-frames");
  // 18446744073709551616 is 2^64, one past the largest 64-bit unsigned value. Frames count from 0,
  // so a run of 5 has frames 0 to 4 and the list 7-9 selects none of them.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"--max-frames 0", count},
      {"--max-frames 18446744073709551616", count},
      {"--max-frames 1.5", count},
      {"--frame-step 0", count},
      {"--wav ''", "--wav: needs a name"},
      {"--frame-log ''", "--frame-log: needs a name"},
      {"--video ''", "--video: needs a name"},
      {"--frames ''", "--frames: needs a name"},
      {"--gus-port ''", "--gus-port: must be 220 or 240"},
      {"--frames " + frames + " --frame-list ,", "--frame-list selects no frame"},
      {"--max-frames 5 --frames " + frames + " --frame-list 7-9",
       "--frame-list selects no frame of the 5"},
  };
  for (const auto& [arguments, says] : cases) {
    expect_one_line(run_retrace("--headless --answers 2 " + arguments), 2, says, arguments);
  }
  // Two of the cases name this folder, and a refused run must not have created it.
  EXPECT_FALSE(std::filesystem::exists(frames));
}

TEST(Outputs, TwoOutputsNamingOneFileAreRefusedAndLeftAsTheyWere) {
  const std::string same = temp_path("same.x"), video = temp_path("v.mkv");
  const std::string frames = temp_path("frames-dir");
  // The name that frame 1 gets inside the folder, so the third case clashes only through a name
  // the program builds itself.
  const std::string frame_named = frames + "/frame-000001.png";
  std::filesystem::create_directories(frames);
  // Each temporary stream closes at the end of its statement, so the text is on disk before a run
  // starts.
  for (const std::string& path : {same, video, frame_named}) std::ofstream(path) << "keep";
  const std::vector<std::string> cases = {
      "--wav " + same + " --frame-log " + same,
      "--wav " + video + " --video " + video,
      "--frames " + frames + " --frame-list 1 --frame-log " + frame_named,
  };
  for (const std::string& arguments : cases) {
    expect_one_line(run_retrace("--headless --answers 2 --max-frames 3 " + arguments), 2, "name",
                    arguments);
  }
  for (const std::string& path : {same, video, frame_named}) EXPECT_EQ(slurp(path), "keep");
}

TEST(Outputs, AFrameLogOnAFullDeviceIsAnError) {
  // /dev/full can be opened but every write to it fails. The code is 2, as for a refused option,
  // not the 1 of a run that fails midway.
  expect_one_line(run_retrace("--headless --answers 2 --max-frames 3 --frame-log /dev/full"), 2,
                  "cannot write /dev/full: No space left on device", "/dev/full");
}

TEST(Outputs, AStandardInputThatCannotBeReadIsNamed) {
  // Without --answers the program has to read the console, and reading a directory fails.
  app_test::RunningRetrace run({"--headless", "--max-frames", "3"},
                               app_test::RunningRetrace::Input::Folder);
  EXPECT_EQ(run.wait(), 1);
  EXPECT_NE(run.err().find("cannot read standard input: Is a directory"), std::string::npos)
      << run.err();
}

TEST(Outputs, AFullDiskEndsTheRunNamingTheFile) {
  testing_support::SmallDisk disk(20 * 1024);
  if (!disk.available()) GTEST_SKIP() << disk.reason();
  const std::string picture = disk.path() + "/frame-000017.png";
  expect_one_line(
      run_retrace("--headless --answers 2 --max-frames 20 --frame-list 17 --frames " + disk.path()),
      1, "cannot write " + picture + ": No space left on device", "a frame");
  // A picture cut off by the full disk must be removed, not left behind incomplete.
  EXPECT_FALSE(std::filesystem::exists(picture)) << "no picture without its end";

  disk.fill_leaving(8 * 1024);
  const std::string log = disk.path() + "/log.csv";
  expect_one_line(run_retrace("--headless --answers 11 --frame-log " + log), 1,
                  "cannot write " + log + ": No space left on device", "the frame log");
  const std::string text = slurp(log);
  // Stops here on an empty log, because back() on an empty string is undefined.
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  // Gives the log's space back, so that the WAV has room to start before the disk fills.
  std::filesystem::remove(log);

  const std::string wav = disk.path() + "/sound.wav";
  expect_one_line(run_retrace("--headless --answers 11 --wav " + wav), 1,
                  "cannot write " + wav + ": No space left on device", "the WAV");
  // The header counts the whole blocks that are in the file.
  const std::string sound = slurp(wav);
  // Guards the copy below, which reads the four size bytes at offset 40 of the 44-byte header.
  ASSERT_GT(sound.size(), 44u);
  uint32_t data_bytes = 0;
  std::memcpy(&data_bytes, sound.data() + 40, 4);
  EXPECT_GT(data_bytes, 0u);
  // A cut-off block may trail the counted ones: with 8190 bytes in the file, 8146 follow the
  // header and the count can be at most 8144.
  EXPECT_LE(data_bytes, sound.size() - 44);
  EXPECT_EQ(data_bytes % 4, 0u);
}

TEST(Outputs, ASecondRunWritingTheSameFileIsRefused) {
  const std::string wav = temp_path("locked.wav");
  app_test::RunningRetrace first({"--headless", "--wav", wav},
                                 app_test::RunningRetrace::Input::OpenPipe);
  // The prompt shows that the first run has its output open and is waiting, so the second cannot
  // get there first.
  ASSERT_TRUE(first.wait_for_output("Select sound device:"));
  expect_one_line(run_retrace("--headless --answers 2 --max-frames 3 --wav " + wav), 2,
                  wav + " is being written by another run of retrace", "second run");
  EXPECT_EQ(slurp(wav).size(), 44u) << "the first run's header is still there";
  first.signal_group(SIGTERM);
  EXPECT_EQ(first.wait(), 128 + SIGTERM);
}

}  // namespace
