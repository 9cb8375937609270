#pragma once
// The finishing touches shared by the pictures: colour ramps, chrome lettering composited
// over a rendered background, glints and stars placed pixel by pixel.

#include <functional>
#include <utility>
#include <vector>

#include "tools/pictures/image.h"
#include "tools/pictures/lettering.h"

namespace pictures {

// A colour ramp over 0 to 1; two stops at the same place make a hard edge.
struct Ramp {
  std::vector<std::pair<double, Vec3>> stops;
  Vec3 at(double t) const;
};

struct LetterLook {
  Ramp face;                       // chrome reflection by height in the line (0 top, 1 bottom)
  double bevel = 2.0;              // canvas units of the bevelled rim
  double tilt = 0.45;              // how far the rim's slope moves the reflection
  Vec3 outline{0.02, 0.02, 0.06};  // the dark edge round every letter
  double outline_width = 1.0;      // canvas units
  Vec3 rim_light{1, 1, 1};         // highlight on the rim facing the upper left
  double shadow_dx = 2.5, shadow_dy = 3.0, shadow_softness = 3.0, shadow_strength = 0.6;
  Vec3 glow;  // added round the letters (zero for none)
  double glow_radius = 6.0;
};

// The lettering of `line` over `background` at canvas point (X, Y), in display units.
Vec3 letter_over(const Vec3& background, const TextLine& line, const LetterLook& look, double X,
                 double Y);

// A four-pointed sparkle centred on pixel (x, y), added to the picture.
void add_glint(Image& image, int x, int y, int arm, const Vec3& colour);

// Where stars may go: 1 for each pixel of the top `rows` rows whose canvas point (X, Y) `clear`
// accepts, 0 elsewhere.
std::vector<double> clear_sky(int rows, const std::function<bool(double X, double Y)>& clear);

// Stars on the pixels where `open` says the sky is seen; denser and brighter towards the top.
// `open` holds one value per pixel, 1 for clear sky.
void add_stars(Image& image, const std::vector<double>& open, int count, double horizon_row,
               uint32_t seed);

}  // namespace pictures
