// The logo is drawn as signed distance fields in screen proportions (a logo pixel is shown 1.2
// times taller than wide), rendered in full colour with 4 x 4 samples a pixel and matched to a
// hand-made palette of 35 colours.
//
// It must tile: the scene reads the pixels as one strip, so the right edge of a row runs on
// into the left edge of the next row, and the bottom row into the top. Everything near the
// edges is the same on the left and the right and varies slowly from row to row: the ring's halo,
// and the beam of light that runs along the top/bottom seam and links the repeats into one line
// across the screen.
#include "tools/logo/logo_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "assets/logo.h"

namespace logo_tool {
namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb operator+(Rgb a, Rgb b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Rgb operator*(Rgb a, double k) {
  return {a.r * k, a.g * k, a.b * k};
}
Rgb mix(Rgb a, Rgb b, double t) {
  return a * (1 - t) + b * t;
}

double clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}
double smooth(double e0, double e1, double v) {
  const double t = clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// A colour along a ramp of key colours, t from 0 to 1.
template <size_t N>
Rgb ramp(const std::array<Rgb, N>& keys, double t) {
  const double x = clamp01(t) * (N - 1);
  const size_t i = std::min(static_cast<size_t>(x), N - 2);
  return mix(keys[i], keys[i + 1], x - static_cast<double>(i));
}

// Letter fill from its top to its foot: cyan through azure and blue to violet.
constexpr std::array<Rgb, 4> kLetterKeys = {
    {{16, 62, 63}, {12, 42, 63}, {28, 24, 63}, {46, 14, 56}}};
// Ring chrome, dark to bright: embers, orange, gold, pale gold.
constexpr std::array<Rgb, 6> kRingKeys = {
    {{20, 7, 3}, {36, 13, 3}, {52, 24, 4}, {60, 38, 8}, {63, 50, 18}, {63, 59, 38}}};
constexpr Rgb kOutline = {1, 1, 4};
constexpr Rgb kNight = {3, 3, 12};
constexpr Rgb kHalo = {21, 13, 43};
constexpr Rgb kBeamGlow = {14, 30, 60};
constexpr Rgb kWhite = {63, 63, 63};
constexpr Rgb kPaleCyan = {44, 63, 63};
constexpr Rgb kGlass = {4, 6, 22};

// The 35 colours: outline, five night-to-halo blues, fourteen letter colours and six more at
// half light for the scan lines, six ring colours, three highlights.
std::vector<Rgb> make_palette() {
  std::vector<Rgb> p;
  p.push_back(kOutline);
  for (int i = 0; i < 5; ++i) p.push_back(mix(kNight, kHalo, i / 4.0));
  for (int i = 0; i < 14; ++i) p.push_back(ramp(kLetterKeys, i / 13.0));
  for (int i = 0; i < 6; ++i) p.push_back(ramp(kLetterKeys, i / 5.0) * 0.5);
  for (const Rgb& c : kRingKeys) p.push_back(c);
  p.push_back(kWhite);
  p.push_back(kPaleCyan);
  p.push_back(kBeamGlow);
  return p;
}

// --- Shapes, in units of a logo pixel's width, origin at the logo's centre, y down ---
struct Vec {
  double x, y;
};
double length(Vec v) {
  return std::hypot(v.x, v.y);
}

double box(Vec p, Vec centre, Vec half, double radius) {
  const double qx = std::abs(p.x - centre.x) - half.x + radius;
  const double qy = std::abs(p.y - centre.y) - half.y + radius;
  return length({std::max(qx, 0.0), std::max(qy, 0.0)}) + std::min(std::max(qx, qy), 0.0) - radius;
}

double capsule(Vec p, Vec a, Vec b, double radius) {
  const Vec pa = {p.x - a.x, p.y - a.y};
  const Vec ba = {b.x - a.x, b.y - a.y};
  const double h = clamp01((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y));
  return length({pa.x - ba.x * h, pa.y - ba.y * h}) - radius;
}

constexpr double kSlant = 0.16;  // the letter leans right
constexpr double kRingMid = 38.5, kRingHalf = 3.5;
constexpr double kOutlineWidth = 1.8;

double letter_r(Vec p) {
  const Vec q = {p.x + kSlant * p.y, p.y};
  const double stem = box(q, {-12, 0.5}, {5.5, 26.5}, 0.8);
  const double bowl =
      std::max(box(q, {-2, -12}, {15.5, 15}, 13), -box(q, {-0.5, -12.5}, {6.5, 5}, 4.5));
  const double leg = std::max(capsule(q, {0, 0}, {13.5, 27}, 5.6), q.y - 27);
  return std::min({stem, bowl, leg});
}

double ring(Vec p) {
  return std::abs(length(p) - kRingMid) - kRingHalf;
}

// The outward direction of a field at p, from central differences.
Vec normal(double (*field)(Vec), Vec p) {
  constexpr double e = 0.25;
  const Vec n = {field({p.x + e, p.y}) - field({p.x - e, p.y}),
                 field({p.x, p.y + e}) - field({p.x, p.y - e})};
  const double l = std::max(length(n), 1e-9);
  return {n.x / l, n.y / l};
}

// Light comes from the upper left.
constexpr Vec kLight = {-0.6, -0.8};
double facing_light(Vec n) {
  return n.x * kLight.x + n.y * kLight.y;
}

// --- Colour of one sample ---
// `row_from_seam`: distance in logo rows to the top/bottom edge; `p`: shape coordinates.
Rgb background(Vec p, double row_from_seam) {
  Rgb c = kNight;
  const double r = length(p);
  if (r < kRingMid) {
    // The glass inside the ring, lit a little from the upper left.
    const double sheen = smooth(40, 0, length({p.x + 14, p.y + 18}));
    c = mix(kGlass, kHalo, 0.45 * sheen);
  } else {
    c = mix(c, kHalo, 0.85 * std::exp(-std::pow((r - kRingMid - kRingHalf) / 4.0, 2)));
  }
  // The beam: a white core along the seam in a blue glow.
  c = mix(c, kBeamGlow, 0.9 * std::exp(-std::pow(row_from_seam / 3.2, 2)));
  c = mix(c, kPaleCyan, std::exp(-std::pow(row_from_seam / 1.3, 2)));
  return c;
}

Rgb ring_colour(Vec p) {
  const double r = length(p);
  const double across = clamp01((r - (kRingMid - kRingHalf)) / (2 * kRingHalf));  // 0 inside
  const double height = p.y / (kRingMid + kRingHalf);                             // -1 top
  // Polished gold, lit from above: pale at the top, deep orange toward the foot.
  double light = 0.92 - 0.5 * smooth(-1, 1, height);
  light *= 0.72 + 0.28 * std::sin(3.14159265358979 * across);  // rounded bevel
  Rgb c = ramp(kRingKeys, light);
  const double edge = kRingHalf - std::abs(r - kRingMid);
  const double lit = facing_light(normal(ring, p));
  if (edge < 1.1 && lit > 0.2) c = mix(c, kRingKeys.back(), 0.9 * smooth(0.2, 0.9, lit));
  return c;
}

Rgb letter_colour(Vec p, bool scan_line) {
  const double t = (p.y + 27) / 61;
  Rgb c = ramp(kLetterKeys, t);
  // Glass gloss on the upper half.
  c = mix(c, kPaleCyan, 0.25 * smooth(0.35, 0, t));
  const double inside = -letter_r(p);
  const double lit = facing_light(normal(letter_r, p));
  if (inside < 1.3 && lit > 0.25) {
    c = mix(c, kWhite, 0.9 * smooth(0.25, 0.8, lit));
  } else if (scan_line) {
    c = c * 0.5;
  }
  return c;
}

// A four-pointed sparkle where the light catches the ring at its upper left.
double glint(Vec p) {
  constexpr Vec kAt = {-27.2, -27.2};
  const double dx = std::abs(p.x - kAt.x), dy = std::abs(p.y - kAt.y);
  const double ray = std::max(clamp01(1 - dx / 12) * std::exp(-dy * dy / 0.6),
                              clamp01(1 - dy / 12) * std::exp(-dx * dx / 0.6));
  return clamp01(ray + std::exp(-(dx * dx + dy * dy) / 5));
}

Rgb sample(Vec p, double row_from_seam, bool scan_line) {
  Rgb c = background(p, row_from_seam);
  const double shadow = letter_r({p.x - 2.0, p.y - 2.4});
  const double d_ring = ring(p);
  if (d_ring < 0) {
    c = ring_colour(p);
  } else if (d_ring < kOutlineWidth) {
    c = kOutline;
  }
  if (shadow < 0 && d_ring < kOutlineWidth) c = mix(c, kOutline, 0.55);
  const double d_letter = letter_r(p);
  if (d_letter < 0) {
    c = letter_colour(p, scan_line);
  } else if (d_letter < kOutlineWidth) {
    c = kOutline;
  }
  return mix(c, kWhite, glint(p));
}

// Nearest palette colour, weighted for the eye's greater sensitivity to green.
uint8_t nearest(const std::vector<Rgb>& palette, Rgb c) {
  size_t best = 0;
  double best_d = 1e30;
  for (size_t i = 0; i < palette.size(); ++i) {
    const Rgb d = {palette[i].r - c.r, palette[i].g - c.g, palette[i].b - c.b};
    const double dist = 3 * d.r * d.r + 4 * d.g * d.g + 2 * d.b * d.b;
    if (dist < best_d) best_d = dist, best = i;
  }
  return static_cast<uint8_t>(best);
}

constexpr int kSamples = 4;
constexpr double kPixelAspect = 1.2;

// The colour of pixel (x, y): the mean of kSamples x kSamples samples spread over it.
Rgb pixel_colour(int x, int y) {
  const double cx = show::LOGO_WIDTH / 2.0, cy = show::LOGO_HEIGHT / 2.0;
  Rgb sum;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      const double px = x + (sx + 0.5) / kSamples;
      const double py = y + (sy + 0.5) / kSamples;
      const double from_seam = std::min(py, show::LOGO_HEIGHT - py);
      sum = sum + sample({px - cx, (py - cy) * kPixelAspect}, from_seam, y % 2 == 1);
    }
  }
  return sum * (1.0 / (kSamples * kSamples));
}

}  // namespace

LogoArt draw_logo() {
  const std::vector<Rgb> palette = make_palette();

  LogoArt art;
  art.palette.assign(768, 0);
  for (size_t i = 0; i < palette.size(); ++i) {
    art.palette[3 * i] = static_cast<uint8_t>(std::lround(palette[i].r));
    art.palette[3 * i + 1] = static_cast<uint8_t>(std::lround(palette[i].g));
    art.palette[3 * i + 2] = static_cast<uint8_t>(std::lround(palette[i].b));
  }
  art.pixels.resize(show::LOGO_PIXEL_COUNT);
  for (int y = 0; y < show::LOGO_HEIGHT; ++y) {
    for (int x = 0; x < show::LOGO_WIDTH; ++x) {
      art.pixels[static_cast<size_t>(y) * show::LOGO_WIDTH + x] =
          nearest(palette, pixel_colour(x, y));
    }
  }
  return art;
}

}  // namespace logo_tool
