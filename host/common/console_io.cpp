/*
 * Feeds the emulated console its input, from a script or from standard input, and echoes its
 * output to standard output. Both inputs flush that output before they deliver a byte, so a prompt
 * is visible before its answer is awaited. After the first failed write, g_stdout_lost turns
 * further echoing into nothing.
 */
#include "host/common/console_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "host/common/show_runner.h"

namespace host {

namespace {

bool g_stdout_lost = false;

void check_stdout(int result) {
  if (result != EOF || g_stdout_lost) return;
  g_stdout_lost = true;
  std::fprintf(stderr, "retrace: standard output cannot be written (%s); the show goes on\n",
               std::strerror(errno));
}

// Waits until standard input has a byte or a stop signal arrives.
void wait_for_stdin() {
  while (true) {
    throw_if_stopped();
    // A stop signal wakes the poll through the second descriptor, and the next turn's
    // throw_if_stopped ends the wait. Without such a descriptor, only standard input is polled.
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {stop_wake_fd(), POLLIN, 0}};
    const int n = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, -1);
    if (n < 0 && errno != EINTR) return;  // the read will tell what is wrong
    if (n > 0 && fds[0].revents != 0) return;
  }
}

}  // namespace

std::optional<uint8_t> ScriptedInput::next_byte() {
  flush_console();
  if (next_ >= bytes_.size()) return std::nullopt;
  return static_cast<uint8_t>(bytes_[next_++]);
}

std::optional<uint8_t> StdinInput::next_byte() {
  flush_console();
  uint8_t byte = 0;
  while (true) {
    wait_for_stdin();
    const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
    if (n == 1) return byte;
    if (n == 0) return std::nullopt;
    if (errno == EINTR || errno == EAGAIN) continue;
    throw std::runtime_error(std::string("cannot read standard input: ") + std::strerror(errno));
  }
}

void mirror_to_stdout(uint8_t byte) {
  if (g_stdout_lost) return;
  check_stdout(std::fputc(byte, stdout));
  if (byte == '\n') flush_console();
}

void flush_console() {
  if (!g_stdout_lost) check_stdout(std::fflush(stdout));
}

}  // namespace host
