/*
 * Prints through the BIOS and an optional mirror; exhausted input and program termination both
 * leave by exception.
 */
#include "pc/dos_console.h"

namespace pc {

void DosConsole::print(const char* text) {
  // A zero byte is printed too; only "$" ends the text.
  for (const char* p = text; *p != '$'; ++p) {
    const auto byte = static_cast<uint8_t>(*p);
    bios_.teletype(byte);
    if (mirror_) mirror_(byte);
  }
}

uint8_t DosConsole::read_byte() {
  const std::optional<uint8_t> byte = input_ ? input_->next_byte() : std::nullopt;
  if (!byte) throw ConsoleInputEnded{};
  return *byte;
}

void DosConsole::terminate(uint8_t code) {
  throw ProgramExit{code};
}

}  // namespace pc
