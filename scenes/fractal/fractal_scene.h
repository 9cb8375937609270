#pragma once
// The fractal scene: a Mandelbrot backdrop drawn once into both of the scene's pages, then a
// Julia set of 128 x 128 pixels drawn into the middle of the hidden page every frame, its
// parameter c following JULIA_PATH along the edge of the set. Runs in the unchained 320 x 240
// mode; all arithmetic is 16-bit 8.8 fixed point.

#include <array>
#include <cstdint>

#include "show_base/shared.h"

namespace show {

inline constexpr int MAX_ITERATIONS = 32;
inline constexpr int16_t ESCAPE_LIMIT = 0x400;  // |z|^2 of 4.0
inline constexpr uint8_t BACKDROP_COLOUR_BASE = 0x40;

// The Julia square: columns 97 to 224, rows 56 to 183; only its left half is computed, the
// right half is the point mirror through the square's centre.
inline constexpr int JULIA_LEFT = 97;
inline constexpr int JULIA_TOP = 56;
inline constexpr int JULIA_SIZE = 128;

// The scene's own two pages of the 320 x 240 mode, 80 bytes a row in each plane.
inline constexpr DisplayPage FRACTAL_PAGE_ONE = 0x0000;
inline constexpr DisplayPage FRACTAL_PAGE_TWO = 0x7D00;
inline constexpr int FRACTAL_WIDTH = 320;
inline constexpr int FRACTAL_HEIGHT = 240;
inline constexpr uint16_t FRACTAL_ROW_BYTES = 80;

struct FractalSceneState {
  DisplayPage shown_page = FRACTAL_PAGE_ONE;
  DisplayPage hidden_page = FRACTAL_PAGE_TWO;
  uint16_t path_position = 0;  // byte position of the next point in JULIA_PATH
};
inline FractalSceneState fractal_scene;

// Coordinate tables, built by rule when the scene runs: c for each backdrop column (real
// part) and row (imaginary part), and z0's real part by computed Julia column and imaginary
// part by Julia row.
inline std::array<int16_t, FRACTAL_WIDTH> BACKDROP_RE{};
inline std::array<int16_t, FRACTAL_HEIGHT> BACKDROP_IM{};
inline std::array<int16_t, JULIA_SIZE> JULIA_START{};

void build_backdrop_tables();
void build_julia_start();

// Steps z -> z^2 + c from z0 = (zx, zy): 33 - k when |z|^2 first reaches 4.0 after step k,
// 0 when it stays below for all 32 steps. Every product is floored on its own; sums wrap at
// 16 bits.
constexpr uint8_t escape_count(int16_t zx, int16_t zy, int16_t c_re, int16_t c_im) {
  int16_t x2 = fixed_mul(zx, zx);
  int16_t y2 = fixed_mul(zy, zy);
  for (int k = 1; k <= MAX_ITERATIONS; ++k) {
    const auto t = static_cast<int16_t>(x2 - y2 + c_re);
    zy = static_cast<int16_t>(2 * fixed_mul(zx, zy) + c_im);
    zx = t;
    x2 = fixed_mul(zx, zx);
    y2 = fixed_mul(zy, zy);
    if (static_cast<int16_t>(x2 + y2) >= ESCAPE_LIMIT) return static_cast<uint8_t>(33 - k);
  }
  return 0;
}

// Builds the backdrop tables and draws the Mandelbrot set into both pages, row by row.
void draw_mandelbrot_backdrop();
// Draws the Julia set of c into the hidden page.
void draw_julia_square(int16_t c_re, int16_t c_im);
// Palette, backdrop, then one Julia frame per second path point until TABLE_END or Esc.
void run_fractal_scene();

}  // namespace show
