// FRACTAL_PALETTE: the Julia set's ramp from dark red through orange to white in entries 0 to
// 32, the backdrop's ramp from white back to dark red in entries 64 to 96.
#include <array>
#include <cstdint>

#include "assets/fractal.h"

namespace show {

namespace {

using Rgb = std::array<uint8_t, 3>;
constexpr int kRampEntries = 33;

// Entry k of each ramp: the Julia colour 33 - (steps to escape), the backdrop colour 64 + k.
constexpr std::array<Rgb, kRampEntries> JULIA_RAMP = {{
    {0, 0, 0},    {27, 0, 0},   {29, 1, 0},   {31, 3, 1},   {34, 5, 2},   {36, 8, 3},
    {39, 11, 5},  {41, 13, 7},  {43, 17, 8},  {46, 20, 10}, {48, 23, 13}, {51, 27, 15},
    {53, 30, 17}, {55, 34, 20}, {58, 38, 23}, {60, 42, 26}, {63, 46, 29}, {63, 47, 31},
    {63, 48, 33}, {63, 49, 35}, {63, 50, 37}, {63, 51, 39}, {63, 52, 41}, {63, 53, 43},
    {63, 54, 46}, {63, 55, 48}, {63, 56, 50}, {63, 57, 52}, {63, 58, 54}, {63, 59, 56},
    {63, 60, 58}, {63, 62, 60}, {63, 63, 63},
}};
constexpr std::array<Rgb, kRampEntries> BACKDROP_RAMP = {{
    {63, 63, 63}, {63, 62, 60}, {63, 60, 58}, {63, 59, 56}, {63, 58, 54}, {63, 57, 52},
    {63, 56, 50}, {63, 55, 48}, {63, 54, 46}, {63, 53, 43}, {63, 52, 41}, {63, 51, 39},
    {63, 50, 37}, {63, 49, 35}, {63, 48, 33}, {63, 47, 31}, {63, 46, 29}, {60, 42, 26},
    {58, 38, 23}, {56, 35, 21}, {54, 31, 18}, {51, 28, 16}, {49, 25, 13}, {47, 21, 11},
    {45, 18, 9},  {42, 15, 8},  {40, 12, 6},  {38, 10, 4},  {36, 7, 3},   {33, 5, 2},
    {31, 2, 1},   {29, 1, 0},   {27, 0, 0},
}};

constexpr void set_entry(Palette& palette, int entry, const Rgb& rgb) {
  for (int c = 0; c < 3; ++c) palette[static_cast<size_t>(entry * 3 + c)] = rgb[c];
}

constexpr Palette build_fractal_palette() {
  Palette palette{};
  for (int k = 0; k < kRampEntries; ++k) {
    set_entry(palette, k, JULIA_RAMP[k]);
    set_entry(palette, 64 + k, BACKDROP_RAMP[k]);
  }
  for (int entry = 248; entry < 252; ++entry) set_entry(palette, entry, {62, 62, 62});
  for (int entry = 252; entry < 256; ++entry) set_entry(palette, entry, {63, 63, 63});
  return palette;
}

}  // namespace

const Palette FRACTAL_PALETTE = build_fractal_palette();

}  // namespace show
