/*
 * Runs the retrace executable in two ways and reads back what it leaves in files. run_retrace goes
 * through the shell and blocks until the program ends, while RunningRetrace spawns it and lets the
 * test poll, signal and wait for it. Both send output to files under temp_path, which slurp reads
 * whole. A frame log goes through read_frame_log and then segments, which shortens it to runs of
 * equal video modes.
 */
#include "tests/support/run_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace app_test {

namespace {
// A file that cannot be opened gives an empty string, so wait_for_output can poll before the
// output file exists.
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

// The arguments go into a shell command unquoted, so the shell splits and expands them. The three
// file names are fixed, so each run in a process overwrites the last one's files.
RunResult run_retrace(const std::string& arguments, const std::string& input) {
  const std::string in = temp_path("stdin"), out = temp_path("stdout"), err = temp_path("stderr");
  // The temporary stream closes at the end of this statement, so the input is on disk before the
  // command starts.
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
    // With the commas turned into spaces, >> can split the fields; this relies on no field being
    // empty or holding a space.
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
    // Only neighbours are merged: modes A, A, B, A give three segments of 2, 1 and 1 frames. Rates
    // are compared with a small tolerance because they are floating point.
    if (out.empty() || out.back().width != l.width || out.back().height != l.height ||
        std::abs(out.back().refresh_hz - l.refresh_hz) > 1e-6) {
      out.push_back({l.width, l.height, l.refresh_hz, 0});
    }
    ++out.back().frames;
  }
  return out;
}

namespace {
// Long enough for a sanitizer build on a loaded machine; reached only when something hangs.
constexpr auto kPatience = std::chrono::seconds(60);
constexpr auto kPollEvery = std::chrono::milliseconds(10);
}  // namespace

RunningRetrace::RunningRetrace(const std::vector<std::string>& arguments, Input input,
                               bool closed_stdout) {
  // Numbers the output files so that several processes started by one test process do not share
  // them.
  static int count = 0;
  const std::string tag = "running-" + std::to_string(++count);
  out_path_ = temp_path(tag + ".out");
  err_path_ = temp_path(tag + ".err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  // O_CLOEXEC keeps the pipe's own descriptors out of the program; the dup2 action makes a copy
  // without that flag, so only standard input survives the exec.
  if (input == Input::OpenPipe && ::pipe2(in, O_CLOEXEC) == 0) {
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO,
                                     input == Input::Folder ? "/" : "/dev/zero", O_RDONLY, 0);
  }
  if (closed_stdout && ::pipe2(out, O_CLOEXEC) == 0) {
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path_.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 means a new group whose id is the child's own pid, which is what signal_group relies
  // on.
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<std::string> all = {RETRACE_EXE};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of all, so that vector must not change until the spawn is done.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawn(&pid, RETRACE_EXE, &actions, &attributes, argv.data(), environ) == 0) {
    pid_ = pid;
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (in[0] >= 0) ::close(in[0]);
  // The write end stays open and unused: closing it would give the program an end of input instead
  // of a read that waits.
  stdin_fd_ = in[1];
  if (out[0] >= 0) {
    ::close(out[0]);  // nobody reads what the program prints
    ::close(out[1]);
  }
}

RunningRetrace::~RunningRetrace() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (stdin_fd_ >= 0) ::close(stdin_fd_);
}

bool RunningRetrace::wait_for_output(const std::string& text) {
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  while (slurp(out_path_).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(kPollEvery);
  }
  return true;
}

bool RunningRetrace::wait_for_size(const std::string& path, size_t bytes) {
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  struct stat st {};
  while (::stat(path.c_str(), &st) != 0 || static_cast<size_t>(st.st_size) < bytes) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(kPollEvery);
  }
  return true;
}

void RunningRetrace::signal_group(int signal) {
  // A negative pid addresses the whole process group.
  if (pid_ > 0) ::kill(-pid_, signal);
}

int RunningRetrace::wait() {
  if (pid_ <= 0) return -2;
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > give_up) return -2;  // the destructor kills it
    std::this_thread::sleep_for(kPollEvery);
  }
  // The process has been reaped and its pid may be reused, so the destructor and signal_group must
  // no longer act on it.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string RunningRetrace::err() const {
  return slurp(err_path_);
}

}  // namespace app_test
