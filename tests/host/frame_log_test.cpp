// The frame log's file: whole lines whatever happens, and a refused write reported with the
// file's name and the cause, what came before it left readable.
#include "host/common/frame_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/small_disk.h"

namespace {

// Seven columns, so each whole line has six commas; the tests below count them to detect a cut
// line.
const std::string kHeader = "frame,time_s,width,height,refresh_hz,start_address,rgb_hash\n";

// The tests pass the descriptor straight to FrameLog::open() and neither check it for -1 nor close
// it themselves.
int open_for_log(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A 2 x 1 frame numbered `n`.
pc::Frame frame(uint64_t n, const uint8_t* rgb) {
  // The frame is given the pointer, not a copy of the pixels: the caller's 2 x 1 x 3 = 6 bytes
  // must outlive it.
  pc::Frame f;
  f.width = 2;
  f.height = 1;
  f.rgb = rgb;
  f.refresh_hz = 70.086303;
  f.number = n;
  // 14,268,000,000 picoseconds is 14.268 ms, one frame at about 70.086 Hz.
  f.time = static_cast<pc::Time>(n) * 14'268'000'000;
  return f;
}

TEST(FrameLog, ADeviceThatRefusesTheHeaderIsRefusedAtOpen) {
  host::FrameLog log;
  std::string error;
  // On Linux /dev/full opens normally and fails each write with ENOSPC, so the refusal can come
  // only from writing the header.
  EXPECT_FALSE(log.open(open_for_log("/dev/full"), "/dev/full", error));
  EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
  EXPECT_FALSE(log.is_open());
}

TEST(FrameLog, LinesOfEveryFrameFollowTheHeader) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("retrace-log-" + std::to_string(getpid())))
          .string();
  const uint8_t rgb[6] = {1, 2, 3, 4, 5, 6};
  {
    host::FrameLog log;
    std::string error;
    ASSERT_TRUE(log.open(open_for_log(path), path, error)) << error;
    EXPECT_EQ(slurp(path), kHeader) << "the header is written at once";
    for (uint64_t n = 0; n < 3; ++n) log.write(frame(n, rgb));
    ASSERT_TRUE(log.close(error)) << error;
    EXPECT_TRUE(log.close(error)) << "closing twice is harmless";
  }
  std::istringstream lines(slurp(path));
  std::string line;
  // This takes the header line, so the loop starts at frame 0.
  std::getline(lines, line);
  for (int n = 0; n < 3; ++n) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line.substr(0, line.find(',')), std::to_string(n));
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 6) << line;
  }
  EXPECT_FALSE(std::getline(lines, line));
  std::filesystem::remove(path);
}

TEST(FrameLog, AFullDiskIsReportedAndTheFileEndsOnAWholeLine) {
  testing_support::SmallDisk disk(20 * 1024);
  if (!disk.available()) GTEST_SKIP() << disk.reason();
  // Less room than one batch of lines: the disk takes part of a batch, then refuses.
  disk.fill_leaving(8 * 1024);
  const std::string path = disk.path() + "/log.csv";
  host::FrameLog log;
  std::string error;
  ASSERT_TRUE(log.open(open_for_log(path), path, error)) << error;
  const uint8_t rgb[6] = {};
  uint64_t written = 0;
  try {
    // `written` grows after write() returns, so at the exception it counts the frames the log had
    // accepted.
    for (; written < 100'000; ++written) log.write(frame(written, rgb));
    FAIL() << "the disk never filled";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "cannot write " + path + ": No space left on device");
  }
  const std::string text = slurp(path);
  ASSERT_GT(text.size(), kHeader.size());
  // The disk may have taken part of a batch, so a last line cut in the middle must not stay in the
  // file.
  EXPECT_EQ(text.back(), '\n');
  std::istringstream lines(text.substr(kHeader.size()));
  std::string line;
  uint64_t n = 0;
  for (; std::getline(lines, line); ++n) {
    // The numbers have to run from 0 without a gap: what is lost is the tail, not lines in
    // between.
    ASSERT_EQ(line.substr(0, line.find(',')), std::to_string(n));
    ASSERT_EQ(std::count(line.begin(), line.end(), ','), 6) << line;
  }
  EXPECT_GT(n, 0u);
  // Fewer lines than accepted frames: lines wait in a batch, and those of the refused batch were
  // accepted before the disk said no.
  EXPECT_LT(n, written);
}

}  // namespace
