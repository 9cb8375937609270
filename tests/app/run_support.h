#pragma once
// Running the retrace executable from a test and reading its frame log.

#include <cstdint>
#include <string>
#include <vector>

namespace app_test {

struct RunResult {
  int exit_code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `retrace <arguments>` with `input` on standard input.
RunResult run_retrace(const std::string& arguments, const std::string& input = "");

struct LogLine {
  uint64_t frame;
  double time_s;
  int width;
  int height;
  double refresh_hz;
  unsigned start_address;
  std::string hash;
};
std::vector<LogLine> read_frame_log(const std::string& path);

// Consecutive frames of one size and rate.
struct Segment {
  int width;
  int height;
  double refresh_hz;
  uint64_t frames;
};
std::vector<Segment> segments(const std::vector<LogLine>& log);

std::string temp_path(const std::string& name);

}  // namespace app_test
