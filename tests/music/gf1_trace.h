#pragma once
// Reads recorded port traffic as GF1 register operations, one readable line each, so that
// tests can compare whole write sequences:
//   "sel 3"  "w8 0D 03"  "w16 09 4E20"  "addr 0A 001F4" (a DRAM address into a register pair)
//   "r8 41"  "r16 8A"  "settle" (six reads of the base port)  "status" (base + 6)
//   "mix 01"  "poke 001F4 7F" (a DRAM byte written at an address)

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pc/port_bus.h"

namespace music_test {

std::vector<std::string> gf1_trace(const std::vector<pc::BusEvent>& log, uint16_t base = 0x220);

// The DRAM bytes that the traffic wrote, by address.
std::map<uint32_t, uint8_t> dram_writes(const std::vector<pc::BusEvent>& log,
                                        uint16_t base = 0x220);

// The lines of a trace that start with `prefix`.
std::vector<std::string> only(const std::vector<std::string>& trace, const std::string& prefix);

}  // namespace music_test
