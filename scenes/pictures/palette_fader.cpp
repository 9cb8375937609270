#include "scenes/pictures/palette_fader.h"

#include "platform/platform.h"

namespace show {

namespace {
// Work in instructions as the DOS build runs it (see cpu_work): a component's step (with its
// division) at the start, a component's accumulator and byte each frame.
constexpr uint32_t kStepWork = 12;
constexpr uint32_t kComponentWork = 6;
}  // namespace

void fade_palette(PaletteFader& fader) {
  const int16_t n = fader.step_count;
  for (size_t i = 0; i < fader.steps.size(); ++i) {
    // The difference is taken in 8 bits and read as signed: components 0 to 63 always fit.
    const auto d = static_cast<int8_t>(static_cast<uint8_t>(fader.target[i] - fader.current[i]));
    fader.steps[i] = static_cast<int16_t>((int32_t{d} * 256) / n);
  }
  for (size_t i = 0; i < fader.accumulators.size(); ++i) {
    fader.accumulators[i] = static_cast<uint16_t>(fader.current[i] << 8);
  }
  platform::cpu_work(static_cast<uint32_t>(kStepWork * fader.steps.size()));
  for (int16_t frame = 0; frame < n; ++frame) {
    // The DAC write comes first, just after the previous frame's retrace began.
    platform::set_dac_palette(fader.current);
    for (size_t i = 0; i < fader.accumulators.size(); ++i) {
      fader.accumulators[i] = static_cast<uint16_t>(fader.accumulators[i] + fader.steps[i]);
    }
    for (size_t i = 0; i < fader.current.size(); ++i) {
      fader.current[i] = static_cast<uint8_t>(fader.accumulators[i] >> 8);
    }
    platform::cpu_work(static_cast<uint32_t>(kComponentWork * fader.current.size()));
    platform::wait_vertical_retrace();
  }
}

}  // namespace show
