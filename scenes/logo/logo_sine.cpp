// The logo scene's wave table, built by its rule when the program starts.
#include <cmath>

#include "scenes/logo/logo_scene.h"

namespace show {
namespace {

std::array<int16_t, LOGO_SINE_ENTRIES> build_logo_sine() {
  std::array<int16_t, LOGO_SINE_ENTRIES> table{};
  constexpr double kTwoPi = 6.283185307179586;
  for (int i = 0; i < LOGO_SINE_ENTRIES; ++i) {
    table[i] =
        static_cast<int16_t>(std::floor(20.0 + 20.0 * std::sin(kTwoPi * i / LOGO_SINE_ENTRIES)));
  }
  return table;
}

}  // namespace

const std::array<int16_t, LOGO_SINE_ENTRIES> LOGO_SINE = build_logo_sine();

}  // namespace show
