#include "pc/cpu.h"

#include <array>

namespace pc {

namespace {

constexpr Time kNanosecond = 1000;
constexpr Time kMicrosecond = 1000 * kNanosecond;

// The ISA bus of both period machines runs at 8.33 MHz (120 ns a clock). An 8-bit port cycle
// takes six bus clocks with the default wait states; a VGA memory cycle about four with the
// card's own wait states. The CPU adds its IN/OUT instruction (11 to 13 clocks on the 386 in
// real mode, 10 to 16 on the 486) before the cycle starts.
constexpr Time kPort8On386 = 720 * kNanosecond + 360 * kNanosecond;
constexpr Time kPort8On486 = 720 * kNanosecond + 200 * kNanosecond;
constexpr Time kVideoCycle = 480 * kNanosecond;
// Mode 13h, 12h and 03h clear 256 KB, 64K doubleword stores at two bus cycles each, plus the
// register tables: about 65 ms on either machine.
constexpr Time kModeSet = 65 * 1000 * kMicrosecond;
constexpr Time kConsoleCharacter = 40 * kMicrosecond;

constexpr std::array kModels{
    CpuModel{"instant", "a PC so fast that the show's work takes no time (default)"},
    CpuModel{"386dx33", "Intel 80386DX at 33 MHz, VGA and sound card on the ISA bus", 7'500'000,
             kPort8On386, kPort8On386 + 720 * kNanosecond, kVideoCycle, kModeSet,
             kConsoleCharacter},
    CpuModel{"486dx2-66", "Intel 80486DX2 at 66 MHz, VGA and sound card on the ISA bus", 30'000'000,
             kPort8On486, kPort8On486 + 720 * kNanosecond, kVideoCycle, kModeSet,
             kConsoleCharacter / 3},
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
