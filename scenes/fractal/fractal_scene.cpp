// The fractal scene's frames: the backdrop once, then the Julia set along its path.
#include "scenes/fractal/fractal_scene.h"

#include <utility>

#include "assets/fractal.h"
#include "platform/platform.h"

namespace show {

namespace {

constexpr int JULIA_HALF = JULIA_SIZE / 2;
constexpr int JULIA_RIGHT = JULIA_LEFT + JULIA_SIZE - 1;
constexpr int JULIA_BOTTOM = JULIA_TOP + JULIA_SIZE - 1;

// Byte of pixel (x, y) within a page; the pixel's plane is x mod 4.
constexpr uint16_t pixel_offset(int x, int y) {
  return static_cast<uint16_t>(y * FRACTAL_ROW_BYTES + x / 4);
}
constexpr uint8_t plane_mask(int x) {
  return static_cast<uint8_t>(1 << (x & 3));
}

// Work of the scene's code, in instructions as the DOS build runs it (see cpu_work), where
// escape_count is inlined into both loops: one step of its iteration, and the rest of a
// backdrop pixel or of a computed Julia point (set-up, addresses, loop), besides the platform
// operations.
constexpr uint32_t kBackdropStepWork = 21;
constexpr uint32_t kBackdropPixelWork = 31;
constexpr uint32_t kJuliaStepWork = 22;
constexpr uint32_t kJuliaPointWork = 33;

// The steps escape_count took to give `count`: 33 - k after step k, 0 after all 32.
constexpr uint32_t escape_steps(uint8_t count) {
  return count == 0 ? uint32_t{MAX_ITERATIONS} : 33u - count;
}

void put_pixel(DisplayPage page, int x, int y, uint8_t colour) {
  platform::set_map_mask(plane_mask(x));
  platform::video_write8(static_cast<uint16_t>(page + pixel_offset(x, y)), colour);
}

// c_re and c_im of the path point at `position`, each stored high byte first.
int16_t path_word(uint16_t position) {
  return static_cast<int16_t>((JULIA_PATH[position] << 8) | JULIA_PATH[position + 1u]);
}

}  // namespace

void build_backdrop_tables() {
  for (int i = 0; i < FRACTAL_WIDTH; ++i) {
    BACKDROP_RE[i] = static_cast<int16_t>(-256 + 448 * (i + 1) / FRACTAL_WIDTH);
  }
  for (int j = 0; j < FRACTAL_HEIGHT; ++j) {
    BACKDROP_IM[j] = static_cast<int16_t>(-224 + 448 * (FRACTAL_HEIGHT - j) / FRACTAL_HEIGHT);
  }
}

void build_julia_start() {
  constexpr int start = -512;
  constexpr int end = 512;
  for (int i = 0; i < JULIA_SIZE; ++i) {
    JULIA_START[i] = static_cast<int16_t>(start + (end - start) * (JULIA_SIZE - i) / JULIA_SIZE);
  }
}

void draw_mandelbrot_backdrop() {
  build_backdrop_tables();
  for (int j = 0; j < FRACTAL_HEIGHT; ++j) {
    const int16_t c_im = BACKDROP_IM[j];
    for (int i = 0; i < FRACTAL_WIDTH; ++i) {
      const uint8_t count = escape_count(0, 0, BACKDROP_RE[i], c_im);
      platform::cpu_work(kBackdropPixelWork + kBackdropStepWork * escape_steps(count));
      const auto colour = static_cast<uint8_t>(BACKDROP_COLOUR_BASE + count);
      const uint16_t offset = pixel_offset(i, j);
      platform::set_map_mask(plane_mask(i));
      platform::video_write8(static_cast<uint16_t>(FRACTAL_PAGE_ONE + offset), colour);
      platform::video_write8(static_cast<uint16_t>(FRACTAL_PAGE_TWO + offset), colour);
    }
  }
}

void draw_julia_square(int16_t c_re, int16_t c_im) {
  const DisplayPage page = fractal_scene.hidden_page;
  for (int i = 0; i < JULIA_HALF; ++i) {
    const int16_t zx = JULIA_START[i];
    for (int j = 0; j < JULIA_SIZE; ++j) {
      const uint8_t colour = escape_count(zx, JULIA_START[j], c_re, c_im);
      platform::cpu_work(kJuliaPointWork + kJuliaStepWork * escape_steps(colour));
      put_pixel(page, JULIA_LEFT + i, JULIA_TOP + j, colour);
      // z -> -z leaves the Julia set of z^2 + c unchanged: the point mirror shows -z0.
      put_pixel(page, JULIA_RIGHT - i, JULIA_BOTTOM - j, colour);
    }
  }
}

void run_fractal_scene() {
  platform::set_dac_palette(FRACTAL_PALETTE);
  draw_mandelbrot_backdrop();
  FractalSceneState& scene = fractal_scene;
  scene.path_position = 0;
  build_julia_start();
  for (;;) {
    const uint16_t p = scene.path_position;
    // The end word is stored low byte first, unlike the points.
    if ((JULIA_PATH[p] | (JULIA_PATH[p + 1u] << 8)) == TABLE_END) return;
    const int16_t c_re = path_word(p);
    const int16_t c_im = path_word(static_cast<uint16_t>(p + 2));
    // Every other stored point: 485 frames for the whole path.
    scene.path_position = static_cast<uint16_t>(p + 8);
    draw_julia_square(c_re, c_im);

    std::swap(scene.shown_page, scene.hidden_page);
    platform::wait_display_blank();
    platform::set_display_start(scene.shown_page);
    platform::wait_vertical_retrace();
    if (platform::last_scan_code() == platform::SCAN_ESC) return;
  }
}

}  // namespace show
