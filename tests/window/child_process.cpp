/*
 * Starts a program with its streams on pipes or /dev/null, collects what it prints, and stops and
 * reaps it. The constructor makes the pipes, the environment and the spawn actions, then keeps
 * only the parent's pipe ends. Waiting for output adds to one buffer shared by standard output and
 * the fd-3 pipe. A positive pid_ marks a child not yet reaped, so wait, terminate and the
 * destructor test it first.
 */
#include "tests/window/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace window_test {

namespace {

std::vector<std::string> environment_with(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('='));
    // Comparing through the '=' spares longer names: a change to DISPLAY drops "DISPLAY=:0" but
    // not "DISPLAY_X=1". Erasing before adding leaves one entry for the name, and a later change
    // wins.
    std::erase_if(
        env, [&](const std::string& v) { return v.compare(0, name.size() + 1, name + "=") == 0; });
    if (change.find('=') != std::string::npos) env.push_back(change);
  }
  return env;
}

// The pointers refer into the given strings, which must outlive them unmodified; the closing null
// ends the list as posix_spawnp expects.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

ChildProcess::ChildProcess(const Setup& setup) {
  int in[2] = {-1, -1}, out[2] = {-1, -1}, three[2] = {-1, -1};
  if (setup.pipe_stdin && ::pipe2(in, O_CLOEXEC) != 0) return;
  if (setup.pipe_stdout && ::pipe2(out, O_CLOEXEC) != 0) return;
  if (setup.pipe_fd3 && ::pipe2(three, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (setup.pipe_stdin) {
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  if (setup.pipe_stdout) {
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, setup.stderr_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (setup.pipe_fd3) posix_spawn_file_actions_adddup2(&actions, three[1], 3);
  std::vector<std::string> argv = setup.argv;
  std::vector<std::string> env = environment_with(setup.environment);
  // argv[0] is read here, so the setup must name a program; posix_spawnp looks it up in PATH when
  // it has no slash.
  const int rc = posix_spawnp(&pid_, argv[0].c_str(), &actions, nullptr, pointers(argv).data(),
                              pointers(env).data());
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copies. If the parent kept out[1] or three[1] open, its reads would
  // never see end of file.
  close_fd(in[0]);
  close_fd(out[1]);
  close_fd(three[1]);
  stdin_ = in[1];
  stdout_ = out[0];
  fd3_ = three[0];
  if (rc != 0) pid_ = -1;
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  close_fd(stdin_);
  close_fd(stdout_);
  close_fd(fd3_);
}

bool ChildProcess::write_stdin(const std::string& bytes) {
  return stdin_ >= 0 &&
         ::write(stdin_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

bool ChildProcess::wait_for_output(const std::string& text, std::chrono::milliseconds limit,
                                   bool from_fd3) {
  const int fd = from_fd3 ? fd3_ : stdout_;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Text already collected by an earlier call counts at once, without reading, whichever pipe it
  // came from.
  while (output_.find(text) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (fd < 0 || left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

int ChildProcess::wait(std::chrono::milliseconds limit) {
  if (pid_ <= 0) return -1;
  // A child that reads standard input to its end can finish only once this end is closed.
  close_fd(stdin_);
  // A process file descriptor becomes readable when the child ends: poll waits for that with
  // the time limit.
  const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  if (process >= 0) {
    pollfd p{process, POLLIN, 0};
    int ready = 0;
    while ((ready = ::poll(&p, 1, static_cast<int>(limit.count()))) < 0 && errno == EINTR) {
    }
    ::close(process);
    if (ready == 0) {
      terminate();
      return -1;
    }
  }
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::terminate() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
  // Clearing pid_ keeps the destructor from signalling a number the system may have given to
  // another process.
  pid_ = -1;
}

}  // namespace window_test
