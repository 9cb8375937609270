#pragma once
// The CPU and bus the emulated PC is built with.
//
// The default, `instant`, is a PC so fast that the program's work takes no time: the clock
// moves only while the program waits. A period model gives the program's work a duration:
// its own computation at the CPU's instruction rate, and each port access and video-memory
// store the time the ISA bus takes for it.

#include <cstdint>
#include <span>
#include <string_view>

#include "pc/clock.h"

namespace pc {

struct CpuModel {
  std::string_view name;
  std::string_view description;
  // Instructions of the program's code a second; 0 for the instant PC.
  int64_t instructions_per_second = 0;
  // ISA bus time of one 8-bit and one 16-bit port access.
  Time port_access8 = 0;
  Time port_access16 = 0;
  // ISA bus time of one byte store to (or load from) the VGA's memory; a doubleword store
  // is two 16-bit bus cycles, each taking this long as well.
  Time video_access = 0;
  // A BIOS mode set: the register writes and the clearing of video memory.
  Time mode_set = 0;
  // One character printed through DOS.
  Time console_character = 0;

  bool paced() const { return instructions_per_second != 0; }
};

// Every model, the instant PC first.
std::span<const CpuModel> cpu_models();
const CpuModel& instant_cpu();
// The model of that name, or nullptr.
const CpuModel* find_cpu(std::string_view name);

}  // namespace pc
