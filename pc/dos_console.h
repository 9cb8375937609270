#pragma once
// The DOS services the program uses (int 21h): print a "$"-ended string (09h), read one byte
// without echo (08h) and terminate with a return code (4Ch).
//
// Printing goes through the video BIOS's teletype onto the text screen and is mirrored to the
// host. Bytes to read come from the host's console input; when the host knows that no more
// can come, the read ends the run instead of waiting for ever.

#include <cstdint>
#include <functional>
#include <optional>

#include "pc/video_bios.h"

namespace pc {

// Thrown by terminate(): unwinds the program to whoever runs it, with the return code.
struct ProgramExit {
  int code = 0;
};

// Thrown by a console read when the host has no more input to give.
struct ConsoleInputEnded {};

class ConsoleInput {
 public:
  virtual ~ConsoleInput() = default;
  // The next byte typed, waiting for it if need be (a waiting host may let machine time run);
  // nothing when no more input can come.
  virtual std::optional<uint8_t> next_byte() = 0;
};

class DosConsole {
 public:
  explicit DosConsole(VideoBios& bios) : bios_(bios) {}

  void set_input(ConsoleInput* input) { input_ = input; }
  // Receives every byte printed, for the host's terminal.
  void set_mirror(std::function<void(uint8_t)> mirror) { mirror_ = std::move(mirror); }

  // AH=09h: prints up to, not including, the first "$".
  void print(const char* text);
  // AH=08h: one byte, no echo.
  uint8_t read_byte();
  // AH=4Ch.
  [[noreturn]] void terminate(uint8_t code);

 private:
  VideoBios& bios_;
  ConsoleInput* input_ = nullptr;
  std::function<void(uint8_t)> mirror_;
};

}  // namespace pc
