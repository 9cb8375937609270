#pragma once
// The fractal scene's embedded data: its palette and the Julia parameter's path.

#include <array>
#include <cstddef>
#include <cstdint>

#include "show_base/shared.h"

namespace show {

// The Julia set in entries 0 to 32 (black, then dark red up to white), the backdrop in
// entries 64 to 96 (white down to dark red); entries 248 to 255 near white, the rest black.
extern const Palette FRACTAL_PALETTE;
static_assert(sizeof(Palette) == 768);

// 970 points of two signed 8.8 values (c_re, c_im), each stored high byte first, then
// TABLE_END stored low byte first. Made by tools/julia_path from its waypoints.
inline constexpr size_t JULIA_PATH_POINTS = 970;
inline constexpr size_t JULIA_PATH_BYTES = 3882;
static_assert(JULIA_PATH_BYTES == JULIA_PATH_POINTS * 4 + 2);
extern const std::array<uint8_t, JULIA_PATH_BYTES> JULIA_PATH;

}  // namespace show
