#pragma once
// The console's input in the window front end: the bytes of --answers, then whatever comes
// first, a key typed in the window or a byte on the terminal. Time runs on while it waits.

#include <cstdint>
#include <optional>
#include <string>

#include "host/window/input.h"
#include "pc/machine.h"

namespace host {

class WindowConsoleInput : public pc::ConsoleInput {
 public:
  WindowConsoleInput(pc::Machine& machine, WindowInput& input, std::string answers)
      : machine_(machine), input_(input), answers_(std::move(answers)) {}

  std::optional<uint8_t> next_byte() override;

 private:
  std::optional<uint8_t> read_terminal();

  pc::Machine& machine_;
  WindowInput& input_;
  std::string answers_;
  size_t next_answer_ = 0;
  bool terminal_open_ = true;
};

}  // namespace host
