/*
 * Computes lettering colours point by point and adds sparkles and stars to an image. letter_over
 * takes canvas coordinates and returns a colour, so lines of text can be layered by passing one
 * result as the next background. add_glint and add_stars work on pixels; clear_sky links the two
 * by testing the canvas point at each pixel centre, and its mask tells add_stars where a star may
 * sit.
 */
#include "tools/pictures/effects.h"

namespace pictures {

// Stops must be present and in ascending order; t outside them takes the end colour. Between stops
// at 0.50 and 0.52, t = 0.51 gives an even mix.
Vec3 Ramp::at(double t) const {
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t < stops[i].first) {
      const double span = stops[i].first - stops[i - 1].first;
      const double f = span > 0 ? (t - stops[i - 1].first) / span : 1.0;
      return mix(stops[i - 1].second, stops[i].second, f);
    }
  }
  return stops.back().second;
}

Vec3 letter_over(const Vec3& background, const TextLine& line, const LetterLook& look, double X,
                 double Y) {
  Vec3 colour = background;
  // A soft shadow cast onto the background, down and to the right.
  if (look.shadow_strength > 0) {
    const TextSample s = line.sample(X - look.shadow_dx, Y - look.shadow_dy);
    const double shade = 1.0 - smoothstep(-look.shadow_softness, look.shadow_softness, s.distance);
    colour = colour * (1.0 - look.shadow_strength * shade);
  }
  const TextSample s = line.sample(X, Y);
  if (dot(look.glow, look.glow) > 0 && s.distance > 0) {
    colour += look.glow * std::exp(-s.distance / look.glow_radius);
  }
  // The distance is negative inside a letter. From here on the outline and the face replace the
  // shadow and glow instead of blending with them.
  if (s.distance >= look.outline_width) return colour;
  if (s.distance >= 0) return look.outline;

  // Inside: a flat chrome face with a bevelled rim whose slope tilts the reflection.
  const double depth = clamp01(-s.distance / look.bevel);
  // The rim leans 1.2 radians at the edge and 0 at full depth, where the normal points straight at
  // the viewer. With bevel 2 and distance -1, depth is 0.5 and the lean 0.6.
  const double slope = std::sin((1.0 - depth) * 1.2);
  const Vec3 n = normalize(Vec3{s.nx * slope, s.ny * slope, std::cos((1.0 - depth) * 1.2)});
  const Vec3 light = normalize(Vec3{-0.55, -0.75, 0.55});
  const double facing = dot(n, light);
  Vec3 c = look.face.at(s.height + n.y * look.tilt);
  c = c * (0.8 + 0.35 * facing);
  // The factor 1 - depth keeps the highlight off the flat face.
  c += look.rim_light * (0.9 * std::pow(std::max(0.0, facing), 12.0) * (1.0 - depth));
  return c;
}

void add_glint(Image& image, int x, int y, int arm, const Vec3& colour) {
  auto add = [&](int px, int py, double k) {
    if (px < 0 || py < 0 || px >= WIDTH || py >= HEIGHT) return;
    image.at(px, py) = clamp01(image.at(px, py) + colour * k);
  };
  add(x, y, 1.0);
  for (int i = 1; i <= arm; ++i) {
    // Dividing by arm + 1 leaves some light on the outermost pixel: with arm 5, k is 0.33 at i = 3
    // and 0.06 at i = 5.
    const double k = std::pow(1.0 - double(i) / (arm + 1), 1.6);
    add(x + i, y, k);
    add(x - i, y, k);
    // Rows are taller than columns are wide: shorter vertical arms keep the star round.
    const int v = static_cast<int>(std::lround(i / PIXEL_ASPECT));
    if (v > 0 && v * PIXEL_ASPECT <= arm + 0.5) {
      add(x, y + v, k);
      add(x, y - v, k);
    }
    // Integer division: arm 5 gets one pixel along each diagonal, arm 2 none.
    if (i <= arm / 3) {
      add(x + i, y + i, k * 0.35);
      add(x - i, y - i, k * 0.35);
      add(x + i, y - i, k * 0.35);
      add(x - i, y + i, k * 0.35);
    }
  }
}

std::vector<double> clear_sky(int rows, const std::function<bool(double X, double Y)>& clear) {
  std::vector<double> open(WIDTH * HEIGHT, 0.0);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      const double X = x + 0.5, Y = (y + 0.5) * PIXEL_ASPECT;
      open[static_cast<size_t>(y) * WIDTH + x] = clear(X, Y) ? 1.0 : 0.0;
    }
  }
  return open;
}

namespace {

// A bright star spills a little into its four neighbours.
void spill(Image& image, int x, int y, const Vec3& light) {
  for (const auto& [dx, dy] :
       {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
    const int nx = x + dx, ny = y + dy;
    if (nx >= 0 && ny >= 0 && nx < WIDTH && ny < HEIGHT) {
      image.at(nx, ny) = clamp01(image.at(nx, ny) + light);
    }
  }
}

}  // namespace

void add_stars(Image& image, const std::vector<double>& open, int count, double horizon_row,
               uint32_t seed) {
  for (int i = 0; i < count; ++i) {
    // Position, brightness and tint derive from i and seed, so the same arguments place the same
    // stars. count is the number of tries; those that miss the clear sky are not replaced.
    const uint32_t h = hash32(static_cast<uint32_t>(i), seed);
    const int x = static_cast<int>(unit(h) * WIDTH);
    // More stars high up, fewer near the glow of the horizon.
    const double v = unit(hash32(h, 1));
    // Squaring v puts about half the tries in the top quarter: with horizon_row 118, v = 0.5 lands
    // on row 29.
    const int y = static_cast<int>(v * v * horizon_row);
    if (y < 0 || y >= HEIGHT) continue;
    const double clear = open[static_cast<size_t>(y) * WIDTH + x];
    if (clear < 0.99) continue;
    const double fade = 1.0 - smoothstep(0.5, 1.0, double(y) / horizon_row);
    // The cube keeps most stars faint: before the fade, about one in ten passes 0.8 and earns a
    // glint.
    const double b = (0.25 + 0.75 * std::pow(unit(hash32(h, 2)), 3.0)) * fade;
    // A few warm, a few blue, most white.
    const double hue = unit(hash32(h, 3));
    const Vec3 tint = hue < 0.15  ? Vec3{1.0, 0.85, 0.7}
                      : hue < 0.4 ? Vec3{0.75, 0.85, 1.0}
                                  : Vec3{0.95, 0.95, 1.0};
    Vec3& p = image.at(x, y);
    p = clamp01(p + tint * b);
    if (b > 0.8) {
      add_glint(image, x, y, 2, tint * 0.45);
    } else if (b > 0.55) {
      spill(image, x, y, tint * (b * 0.25));
    }
  }
}

}  // namespace pictures
