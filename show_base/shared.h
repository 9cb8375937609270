#pragma once
// The bottom of the show layer: the types and helpers that the assets and the scenes share.

#include <cstdint>

#include "platform/platform.h"

namespace show {

using platform::DisplayPage;
using platform::Palette;

// Ends the object table, the Julia path and the text-page table; stored low byte first.
inline constexpr uint16_t TABLE_END = 0xF836;

// The 8.8 product of two signed 16-bit values: bits 8 to 23 of their signed 32-bit product,
// which is the floor of product / 256 whenever the product fits in 24 bits.
constexpr int16_t fixed_mul(int16_t a, int16_t b) {
  const int32_t product = int32_t{a} * int32_t{b};
  return static_cast<int16_t>(static_cast<uint32_t>(product) >> 8);
}

// Work of one signed 64-bit division in the DOS build, in instructions (see
// platform::cpu_work): the 386 divides at most 64 by 32 bits, so the compiler calls a helper
// that shifts and subtracts over 64 steps of about 42 instructions each.
inline constexpr uint32_t LONG_DIVISION_WORK = 2750;

}  // namespace show
