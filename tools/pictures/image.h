#pragma once
// Pictures in the renderer's working form, and the canvas they are drawn on.
//
// A picture is 320 x 200 pixels shown on a 4:3 screen, so its pixels are 1.2 times taller
// than wide. Drawing happens on a square-unit canvas of 320 x 240: canvas point (X, Y) lies in
// pixel (X, Y / 1.2). Lettering and geometry laid out on the canvas keep their proportions on
// the screen.

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/pictures/maths.h"

namespace pictures {

inline constexpr int WIDTH = 320;
inline constexpr int HEIGHT = 200;
inline constexpr double CANVAS_WIDTH = 320.0;
inline constexpr double CANVAS_HEIGHT = 240.0;
inline constexpr double PIXEL_ASPECT = CANVAS_HEIGHT / HEIGHT;  // 1.2

// Display colours, 0 to 1 per component (the DAC's 0 to 63 scaled), top row first.
struct Image {
  std::vector<Vec3> pixels = std::vector<Vec3>(WIDTH * HEIGHT);
  Vec3& at(int x, int y) { return pixels[static_cast<size_t>(y) * WIDTH + x]; }
  const Vec3& at(int x, int y) const { return pixels[static_cast<size_t>(y) * WIDTH + x]; }
};

// Colour of one sample at canvas point (X, Y), in display units.
using SampleFunction = std::function<Vec3(double X, double Y)>;

// Averages `grid` x `grid` stratified, jittered samples in every pixel. Rows are shared among
// worker threads; each pixel's samples depend only on its position, so the result is the
// same however the work is split.
Image render_samples(const SampleFunction& sample, int grid, uint32_t seed);

}  // namespace pictures
