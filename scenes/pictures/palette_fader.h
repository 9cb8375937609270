#pragma once
// Palette fades: every one of the 768 DAC components moves from `current` to `target` in
// `step_count` equal 8.8 fixed-point steps, one step a frame.

#include <array>
#include <cstdint>

#include "show_base/shared.h"

namespace show {

struct PaletteFader {
  int16_t step_count = 256;                  // frames of one fade; a signed divisor
  Palette current{};                         // the palette last computed
  Palette target{};                          // the palette the fade ends on
  std::array<uint16_t, 768> accumulators{};  // 8.8: component in the high byte
  std::array<int16_t, 768> steps{};          // 8.8: added to the accumulator each frame
};

// Runs `step_count` frames. The DAC receives the palettes after 0 to step_count - 1 steps;
// the palette after the last step is left in `current`.
void fade_palette(PaletteFader& fader);

}  // namespace show
