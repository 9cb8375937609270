/*
 * Starts helper programs with posix_spawnp and collects them with waitpid. The caller writes to
 * stdin_fd, if it asked for a pipe, and then passes the same ChildProcess to wait_process().
 */
#include "host/common/process.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>  // environ

#include <csignal>
#include <thread>

namespace host {

ChildProcess start_process(const std::vector<std::string>& argv, bool pipe_stdin,
                           const std::string& stderr_path) {
  ChildProcess child;
  int fds[2] = {-1, -1};
  // Close-on-exec keeps both pipe ends out of the child, apart from the copy dup2 makes as its
  // standard input. If the child inherited the write end, it would never see the end of its input.
  if (pipe_stdin && ::pipe2(fds, O_CLOEXEC) != 0) return child;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (pipe_stdin) {
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (!stderr_path.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderr_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's read end closed, writing fails once the child is gone instead of filling a
  // pipe nobody reads.
  if (pipe_stdin) ::close(fds[0]);
  if (rc != 0) {
    if (pipe_stdin) ::close(fds[1]);
    return child;
  }
  child.pid = pid;
  child.stdin_fd = pipe_stdin ? fds[1] : -1;
  return child;
}

int wait_process(ChildProcess& child) {
  // Must precede the wait: a child that reads to the end of its input would otherwise never exit.
  if (child.stdin_fd >= 0) {
    ::close(child.stdin_fd);
    child.stdin_fd = -1;
  }
  if (child.pid < 0) return -1;
  int status = 0;
  while (::waitpid(child.pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  child.pid = -1;
  // A child killed by a signal has no exit status and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace host
