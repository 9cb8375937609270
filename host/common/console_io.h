#pragma once
// Where the machine's DOS console reads from and prints to on the host.

#include <cstdint>
#include <optional>
#include <string>

#include "pc/dos_console.h"

namespace host {

// The bytes of --answers, then the end of input.
class ScriptedInput : public pc::ConsoleInput {
 public:
  explicit ScriptedInput(std::string bytes) : bytes_(std::move(bytes)) {}
  std::optional<uint8_t> next_byte() override;

 private:
  std::string bytes_;
  size_t next_ = 0;
};

// Bytes from standard input, one read at a time; its end is the end of input. A stop signal
// ends the wait (StopRun); a failed read throws std::runtime_error naming the cause.
class StdinInput : public pc::ConsoleInput {
 public:
  std::optional<uint8_t> next_byte() override;
};

// Mirrors what the program prints to standard output, flushed at each line end.
void mirror_to_stdout(uint8_t byte);
// Hands what was printed on to standard output. The console text is no output file: when
// standard output is gone (a closed pipe, a full disk), the run goes on and says so once on
// standard error.
void flush_console();

}  // namespace host
