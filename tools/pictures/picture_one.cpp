// The makers' card: three chrome spheres on an endless polished chequered plain at dusk, a low
// sun cut by the lines of the beam, long soft shadows reaching towards the viewer, and
// "A RETRACE PRODUCTION" in chrome across the evening sky.
#include "tools/pictures/effects.h"
#include "tools/pictures/raytrace.h"
#include "tools/pictures/scene_builder.h"
#include "tools/pictures/scenes.h"

namespace pictures {

namespace {

const Vec3 SUN = normalize(Vec3{-0.24, 0.075, 1.0});
constexpr double SUN_DISC = 0.066;  // radians: a large, low sun

Vec3 sky_gradient(double elevation) {
  static const Ramp ramp{{{0.00, Vec3{0.80, 0.26, 0.07}},
                          {0.035, Vec3{0.62, 0.16, 0.09}},
                          {0.09, Vec3{0.40, 0.08, 0.17}},
                          {0.18, Vec3{0.16, 0.03, 0.20}},
                          {0.32, Vec3{0.045, 0.015, 0.14}},
                          {0.60, Vec3{0.008, 0.006, 0.05}}}};
  return ramp.at(elevation);
}

// Sky and sun together, as the camera and the mirrors see them.
Vec3 sky(const Vec3& d) {
  const double e = std::asin(std::clamp(d.y, -1.0, 1.0));
  Vec3 c = sky_gradient(std::max(e, 0.0));
  const double angle = std::acos(std::clamp(dot(d, SUN), -1.0, 1.0));
  // Glow round the sun, wider along the horizon than above it.
  const double flat = std::sqrt(std::pow(angle, 2) + std::pow(std::max(0.0, e - SUN.y) * 2.2, 2));
  c += Vec3{1.0, 0.34, 0.08} * (0.40 * std::exp(-flat / 0.20));
  // Thin bands of cloud low in the sky, lit from below.
  const double az = std::atan2(d.x, d.z);
  const double band = smoothstep(0.015, 0.05, e) * (1.0 - smoothstep(0.14, 0.26, e));
  const double n = fbm(az * 3.0, e * 55.0, 5, 17u);
  const double cloud = smoothstep(0.52, 0.72, n) * band;
  const Vec3 lit = mix(Vec3{0.42, 0.10, 0.22}, Vec3{1.3, 0.5, 0.22}, std::exp(-angle / 0.45));
  c = mix(c, lit, cloud * 0.85);
  // The sun: gold on top, deep orange at the foot, with the beam's lines across its lower half.
  if (angle < SUN_DISC * 1.15) {
    const double rel = (e - SUN.y) / SUN_DISC;  // -1 bottom to 1 top
    const double edge = smoothstep(SUN_DISC, SUN_DISC * 0.92, angle);
    bool gap = false;
    if (rel < 0.2) {
      const double depth = (0.2 - rel) / 1.2;
      const double k = (rel + 1.0) * 5.0;  // about six lines
      gap = (k - std::floor(k)) < 0.10 + 0.50 * depth;
    }
    const Vec3 disc = mix(Vec3{1.5, 0.16, 0.05}, Vec3{1.8, 0.95, 0.16}, smoothstep(-1.0, 0.9, rel));
    if (!gap) c = mix(c, disc, edge * (1.0 - cloud * 0.6));
  }
  // A halo close round the disc.
  c += Vec3{0.9, 0.42, 0.12} * (0.35 * std::exp(-std::max(0.0, angle - SUN_DISC) / 0.03) *
                                smoothstep(SUN_DISC * 0.9, SUN_DISC * 1.05, angle));
  return c;
}

Vec3 horizon(const Vec3& d) {
  Vec3 flat = Vec3{d.x, 0.0, d.z};
  flat = normalize(flat);
  const double angle =
      std::acos(std::clamp(dot(flat, normalize(Vec3{SUN.x, 0, SUN.z})), -1.0, 1.0));
  return sky_gradient(0.01) + Vec3{1.0, 0.34, 0.08} * (0.45 * std::exp(-angle / 0.22));
}

GroundLook ground(const Vec3& p, double width) {
  const double scale = 1.0;
  const double k = filtered_checker(p.x * scale, p.z * scale, width * scale);
  GroundLook g;
  // Polished marble: faint veins close by, smoothed away where the footprint grows.
  const double vein = (fbm(p.x * 1.7, p.z * 1.7, 5, 23u) - 0.5) / (1.0 + 8.0 * width);
  const Vec3 light = Vec3{0.62, 0.50, 0.44} * (1.0 + 0.45 * vein);
  const Vec3 dark = Vec3{0.015, 0.015, 0.06} * (1.0 + 0.9 * vein);
  g.albedo = mix(dark, light, k);
  g.reflectance = 0.035;
  return g;
}

Scene make_scene() {
  return SceneBuilder(ground, sky, horizon)
      .spheres({
          {Vec3{1.9, 1.25, 3.4}, 1.25, Vec3{0.92, 0.92, 0.95}, Vec3{}},
          {Vec3{-3.55, 0.85, 2.6}, 0.85, Vec3{0.95, 0.72, 0.38}, Vec3{}},
          {Vec3{0.15, 0.45, 0.0}, 0.45, Vec3{0.88, 0.9, 0.98}, Vec3{}},
          {Vec3{5.0, 0.6, 8.5}, 0.6, Vec3{0.9, 0.9, 0.92}, Vec3{}},
      })
      .sun(SUN, 0.05, Vec3{9.5, 4.2, 1.6})
      .ambient(Vec3{0.09, 0.04, 0.15})
      .fog(0.006)
      .bounces(5)
      .build();
}

}  // namespace

Image render_picture_one() {
  const Scene scene = make_scene();
  const Camera camera = look_at(Vec3{0.2, 1.05, -6.2}, Vec3{0.0, 1.75, 4.0}, 62.0);

  TextStyle big;
  big.cap_height = 25;
  big.weight = 0.7;
  big.spacing = 1.2;
  big.slant = 0.12;
  const TextLine first("A RETRACE", 160, 14, big);
  const TextLine second("PRODUCTION", 160, 46, big);

  LetterLook look;
  look.face.stops = {{0.00, Vec3{0.10, 0.12, 0.42}}, {0.25, Vec3{0.45, 0.55, 0.92}},
                     {0.50, Vec3{0.96, 0.96, 1.00}}, {0.52, Vec3{0.30, 0.10, 0.24}},
                     {0.70, Vec3{0.85, 0.36, 0.16}}, {0.88, Vec3{1.00, 0.75, 0.36}},
                     {1.00, Vec3{1.00, 0.95, 0.78}}};
  look.bevel = 2.2;
  look.outline = Vec3{0.04, 0.01, 0.06};
  look.outline_width = 1.1;

  Image image = render_samples(
      [&](double X, double Y) {
        Vec3 c = tone_map(trace(scene, camera.ray(X, Y)) * 0.85);
        c = letter_over(c, first, look, X, Y);
        c = letter_over(c, second, look, X, Y);
        return c;
      },
      4, 0x0A11CEu);

  // The first stars of the evening, high up where the sky is darkest.
  const std::vector<double> open = clear_sky(60, [&](double X, double Y) {
    return first.sample(X, Y).distance > 7 && second.sample(X, Y).distance > 7;
  });
  add_stars(image, open, 70, 60, 0xD05Eu);

  // Sparkles on a few corners of the chrome, where the sun would catch it.
  const Vec3 spark{1.0, 0.95, 0.85};
  auto glint_at = [&](const TextLine& line, int ch, double gx, double gy, int arm) {
    const Point2 p = line.point_of(ch, gx, gy);
    add_glint(image, static_cast<int>(p.x), static_cast<int>(p.y / PIXEL_ASPECT), arm, spark);
  };
  glint_at(first, 2, 0.0, 0.0, 5);
  glint_at(second, 6, 4.0, 0.0, 4);
  glint_at(first, 8, 4.0, 6.0, 3);
  return image;
}

}  // namespace pictures
