#include "host/common/console_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace host {

std::optional<uint8_t> ScriptedInput::next_byte() {
  std::fflush(stdout);
  if (next_ >= bytes_.size()) return std::nullopt;
  return static_cast<uint8_t>(bytes_[next_++]);
}

std::optional<uint8_t> StdinInput::next_byte() {
  std::fflush(stdout);
  uint8_t byte = 0;
  while (true) {
    const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

void mirror_to_stdout(uint8_t byte) {
  std::fputc(byte, stdout);
  if (byte == '\n') std::fflush(stdout);
}

}  // namespace host
