#include "pc/cpu.h"

#include <array>

namespace pc {

namespace {

constexpr Time kNanosecond = 1000;
constexpr Time kMicrosecond = 1000 * kNanosecond;

// Both period machines have their VGA and sound card on the ISA bus at 8.33 MHz (120 ns a
// clock). A port access is an 8-bit I/O cycle: six clocks with the default wait states,
// 720 ns, and the IN/OUT instruction around it; DOSBox, our peer for these figures, charges
// about 0.75 us for one too, at any CPU speed, and the same for a 16-bit access, which it does
// not split in two. A VGA memory access is a 16-bit memory cycle of a card that answers with
// no wait state: two clocks. (See docs/architecture.md for the calibration.)
constexpr Time kPortAccess = 750 * kNanosecond;
constexpr Time kVideoCycle = 240 * kNanosecond;
// Mode 13h, 12h and 03h clear 256 KB, 64K doubleword stores at two bus cycles each, plus the
// register tables.
constexpr Time kModeSet = 32 * 1000 * kMicrosecond;
constexpr Time kConsoleCharacter = 40 * kMicrosecond;

constexpr std::array kModels{
    CpuModel{"instant", "a PC so fast that the show's work takes no time (default)"},
    // About 4.4 clocks an instruction of the show's code: DOSBox at cycles=fixed 7500.
    CpuModel{"386dx33", "Intel 80386DX at 33 MHz, VGA and sound card on the ISA bus", 7'500'000,
             kPortAccess, kPortAccess, kVideoCycle, kModeSet, kConsoleCharacter},
    // About 2.2 clocks an instruction: DOSBox at cycles=fixed 30000.
    CpuModel{"486dx2-66", "Intel 80486DX2 at 66 MHz, VGA and sound card on the ISA bus", 30'000'000,
             kPortAccess, kPortAccess, kVideoCycle, kModeSet, kConsoleCharacter / 3},
};

}  // namespace

std::span<const CpuModel> cpu_models() {
  return kModels;
}

const CpuModel& instant_cpu() {
  return kModels[0];
}

const CpuModel* find_cpu(std::string_view name) {
  for (const CpuModel& model : kModels) {
    if (model.name == name) return &model;
  }
  return nullptr;
}

}  // namespace pc
