#pragma once
// Programs the window tests start: the show and a virtual X server, with their own
// environment, standard input and output on pipes, and waits with a time limit.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace window_test {

class ChildProcess {
 public:
  struct Setup {
    std::vector<std::string> argv;
    // Changes to this process's environment: "NAME=value" sets, "NAME" alone removes.
    std::vector<std::string> environment;
    std::string stderr_path = "/dev/null";
    bool pipe_stdin = false;
    bool pipe_stdout = false;
    // A pipe whose write end the child gets as file descriptor 3.
    bool pipe_fd3 = false;
  };

  explicit ChildProcess(const Setup& setup);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  bool write_stdin(const std::string& bytes);
  // Reads standard output (or the fd-3 pipe) until what was read contains `text`; false when
  // the pipe closes or the time runs out first.
  bool wait_for_output(const std::string& text, std::chrono::milliseconds limit,
                       bool from_fd3 = false);
  const std::string& output() const { return output_; }
  // Waits for the exit; -1 when it did not end in time (it is killed then) or ended by a signal.
  int wait(std::chrono::milliseconds limit);
  void terminate();

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int stdout_ = -1;
  int fd3_ = -1;
  std::string output_;
};

}  // namespace window_test
