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

// A retrace process running beside the test, in a process group of its own (as a job started
// from a shell is), so that it can be signalled as a terminal signals it.
class RunningRetrace {
 public:
  // A pipe that never gives a byte, endless NULs, or a folder (which cannot be read).
  enum class Input { OpenPipe, DevZero, Folder };
  // Standard output goes to a file, or with `closed_stdout` into a pipe whose reader is gone.
  RunningRetrace(const std::vector<std::string>& arguments, Input input,
                 bool closed_stdout = false);
  ~RunningRetrace();
  RunningRetrace(const RunningRetrace&) = delete;
  RunningRetrace& operator=(const RunningRetrace&) = delete;

  // Waits (up to a minute) until standard output holds `text` / the file has `bytes` bytes.
  bool wait_for_output(const std::string& text);
  static bool wait_for_size(const std::string& path, size_t bytes);
  // Sends `signal` to the whole process group.
  void signal_group(int signal);
  // The exit code once the process ends, -1 when it ended by a signal, or -2 when it was
  // still running after a minute (it is killed then).
  int wait();
  std::string err() const;

 private:
  int pid_ = -1;
  int stdin_fd_ = -1;
  std::string out_path_;
  std::string err_path_;
};

}  // namespace app_test
