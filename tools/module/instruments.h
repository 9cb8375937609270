#pragma once
// The module's seven instruments, synthesised. Melodic samples hold whole cycles: a cycle of
// P bytes sounds at 8363 / P Hz on C-2 (period 428), so the bass (P = 128) plays C-2 as C2,
// the pad (P = 64) as C3, the lead and the chip wave (P = 32) as C4. Drums are made at the
// rate of the note they are played on: kick F-2, snare C-3, hi-hat A-3.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace module_tool {

struct Instrument {
  std::string name;          // at most 22 characters
  std::vector<int8_t> data;  // an even number of bytes
  uint8_t volume = 64;       // default volume
  uint16_t loop_start = 0;   // in words
  uint16_t loop_length = 1;  // in words; 1 = one-shot
};

// Sample numbers 1 to 7, in order: bass, lead, chip wave, snare, pad, hi-hat, kick.
std::vector<Instrument> make_instruments();

}  // namespace module_tool
