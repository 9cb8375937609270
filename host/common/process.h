#pragma once
// Starting helper programs without a shell: the arguments are passed as they are,
// so no file name can change what runs.

#include <sys/types.h>

#include <string>
#include <vector>

namespace host {

struct ChildProcess {
  pid_t pid = -1;
  int stdin_fd = -1;  // write end of the child's standard input, or -1
};

// Starts `argv[0]` found on PATH; with `pipe_stdin` the caller writes its standard input.
// Standard output is discarded; standard error goes to `stderr_path` (empty: inherited).
// Returns pid -1 when the program cannot be started.
ChildProcess start_process(const std::vector<std::string>& argv, bool pipe_stdin,
                           const std::string& stderr_path = "");
// Closes the child's input if still open and waits for it; returns its exit status, or -1.
int wait_process(ChildProcess& child);

}  // namespace host
