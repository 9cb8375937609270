/*
 * Runs the retrace executable through the shell with its standard streams tied to files, and reads
 * those files back once it has ended. Its frame log is parsed into records, which can then be
 * folded into stretches of equal size and rate.
 */
#include "tests/app/run_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app_test {

namespace {
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

std::string temp_path(const std::string& name) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("retrace-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// Every call in a process reuses the same three stream files, so calls must not overlap; the
// output is copied into the result before returning.
RunResult run_retrace(const std::string& arguments, const std::string& input) {
  const std::string in = temp_path("stdin"), out = temp_path("stdout"), err = temp_path("stderr");
  // The temporary stream closes at the end of this statement, so the input is on disk before the
  // shell opens it.
  std::ofstream(in, std::ios::binary) << input;
  const std::string command =
      std::string(RETRACE_EXE) + " " + arguments + " <" + in + " >" + out + " 2>" + err;
  const int status = std::system(command.c_str());
  RunResult r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = slurp(out);
  r.err = slurp(err);
  return r;
}

std::vector<LogLine> read_frame_log(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // header
  std::vector<LogLine> log;
  while (std::getline(in, line)) {
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream fields(line);
    LogLine l{};
    fields >> l.frame >> l.time_s >> l.width >> l.height >> l.refresh_hz >> l.start_address >>
        l.hash;
    log.push_back(l);
  }
  return log;
}

std::vector<Segment> segments(const std::vector<LogLine>& log) {
  std::vector<Segment> out;
  for (const LogLine& l : log) {
    // A mode that comes back later opens a new segment: sizes A, A, B, A give counts 2, 1, 1.
    if (out.empty() || out.back().width != l.width || out.back().height != l.height ||
        std::abs(out.back().refresh_hz - l.refresh_hz) > 1e-6) {
      out.push_back({l.width, l.height, l.refresh_hz, 0});
    }
    ++out.back().frames;
  }
  return out;
}

}  // namespace app_test
