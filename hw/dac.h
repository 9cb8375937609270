#pragma once
// The VGA DAC's colour values: six bits a component, as the program writes them to 3C9h.

#include <cstdint>

namespace hw {

// A 6-bit DAC component as an 8-bit screen intensity: the six bits repeated into the low two,
// so 0 stays 0 and 63 becomes 255 with even steps between.
constexpr uint8_t widen_dac(uint8_t six_bits) {
  return static_cast<uint8_t>((six_bits << 2) | (six_bits >> 4));
}

}  // namespace hw
