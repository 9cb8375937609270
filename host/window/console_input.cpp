#include "host/window/console_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace host {

std::optional<uint8_t> WindowConsoleInput::next_byte() {
  std::fflush(stdout);
  if (next_answer_ < answers_.size()) return static_cast<uint8_t>(answers_[next_answer_++]);
  while (true) {
    if (auto b = input_.typed()) return b;
    if (auto b = read_terminal()) return b;
    machine_.run_one_frame();  // the window's events are taken at each frame
  }
}

std::optional<uint8_t> WindowConsoleInput::read_terminal() {
  if (!terminal_open_) return std::nullopt;
  pollfd p{STDIN_FILENO, POLLIN, 0};
  if (::poll(&p, 1, 0) <= 0) return std::nullopt;
  uint8_t byte = 0;
  const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
  if (n == 1) return byte;
  if (n < 0 && errno == EINTR) return std::nullopt;
  terminal_open_ = false;  // end of input there; the window may still answer
  return std::nullopt;
}

}  // namespace host
