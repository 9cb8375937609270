#pragma once
// The three still pictures and their palettes, 320 x 200 pixels of one palette index each.
// PICTURE_ONE and PICTURE_TWO are stored top row first; FINAL_PICTURE bottom row first, with
// indices 0 to 60 only, and FINAL_PALETTE gives entries 1 to 62 (the rest black). Rendered at
// build time by tools/pictures.

#include <array>
#include <cstdint>

#include "show_base/shared.h"

namespace show {

inline constexpr int PICTURE_WIDTH = 320;
inline constexpr int PICTURE_HEIGHT = 200;
inline constexpr int FINAL_PICTURE_COLOURS = 61;  // indices 0 to 60
using Picture = std::array<uint8_t, PICTURE_WIDTH * PICTURE_HEIGHT>;

extern const Picture PICTURE_ONE;
extern const Palette PALETTE_ONE;
extern const Picture PICTURE_TWO;
extern const Palette PALETTE_TWO;
extern const Picture FINAL_PICTURE;
extern const Palette FINAL_PALETTE;

}  // namespace show
