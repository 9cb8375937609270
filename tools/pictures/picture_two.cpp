// The title card: RETRACE in chrome with a cold glow, over a night horizon where the beam
// draws its line of light across the world; a polished dark plain with a glowing grid mirrors
// the band, and stars fill the sky.
#include "tools/pictures/effects.h"
#include "tools/pictures/raytrace.h"
#include "tools/pictures/scene_builder.h"
#include "tools/pictures/scenes.h"

namespace pictures {

namespace {

constexpr double BEAM_AZIMUTH = 0.38;  // where the beam's spot is on the horizon (radians)

Vec3 sky_gradient(double e) {
  static const Ramp ramp{{{0.00, Vec3{0.42, 0.09, 0.36}},
                          {0.035, Vec3{0.20, 0.045, 0.32}},
                          {0.11, Vec3{0.065, 0.022, 0.20}},
                          {0.26, Vec3{0.018, 0.010, 0.09}},
                          {0.50, Vec3{0.004, 0.004, 0.032}}}};
  return ramp.at(e);
}

// The band of light along the horizon: a hot core and a wide glow, brightest at the spot.
Vec3 band(double e, double az) {
  const double along = 0.55 + 0.45 * std::exp(-std::abs(az - BEAM_AZIMUTH) / 0.6);
  const double a = std::abs(e);
  return (Vec3{1.6, 2.0, 3.2} * std::exp(-a / 0.0045) +
          Vec3{0.30, 0.40, 1.2} * (0.5 * std::exp(-a / 0.018)) +
          Vec3{0.35, 0.08, 0.45} * (0.25 * std::exp(-a / 0.10))) *
         along;
}

Vec3 sky(const Vec3& d) {
  const double e = std::asin(std::clamp(d.y, -1.0, 1.0));
  const double az = std::atan2(d.x, d.z);
  Vec3 c = sky_gradient(std::max(e, 0.0)) + band(e, az);
  // Faint veils of high cloud catching the band's light.
  const double veil = smoothstep(0.5, 0.8, fbm(az * 2.5, e * 30.0, 5, 71u)) *
                      smoothstep(0.02, 0.08, e) * (1.0 - smoothstep(0.18, 0.32, e));
  c += Vec3{0.10, 0.06, 0.22} * veil;
  return c;
}

// Haze over the far plain: the violet of the low sky with some of the band's glow in it.
Vec3 horizon(const Vec3& d) {
  const double az = std::atan2(d.x, d.z);
  const double along = 0.55 + 0.45 * std::exp(-std::abs(az - BEAM_AZIMUTH) / 0.6);
  return Vec3{0.07, 0.02, 0.11} + Vec3{0.25, 0.28, 1.0} * (0.06 * along);
}

// Box-filtered grid lines of width `line` at every integer, seen through a footprint `w`.
double grid_line(double u, double line, double w) {
  w = std::max(w, 1e-4);
  auto integral = [line](double v) {
    v += line / 2;
    return std::floor(v) * line + std::min(v - std::floor(v), line);
  };
  return (integral(u + w / 2) - integral(u - w / 2)) / w;
}

GroundLook ground(const Vec3& p, double width) {
  const double tile = 1.6;
  const double u = p.x / tile, v = p.z / tile, w = width / tile;
  const double k = filtered_checker(u, v, w);
  const double lines = std::min(1.0, grid_line(u, 0.05, w) + grid_line(v, 0.05, w));
  GroundLook g;
  g.albedo = mix(Vec3{0.004, 0.004, 0.012}, Vec3{0.02, 0.015, 0.045}, k);
  g.reflectance = 0.05;
  g.emission = Vec3{0.70, 0.12, 0.80} * (0.6 * lines);
  return g;
}

}  // namespace

Image render_picture_two() {
  const Scene scene = SceneBuilder(ground, sky, horizon)
                          .no_sun()
                          .ambient(Vec3{0.03, 0.02, 0.06})
                          .fog(0.025)
                          .bounces(2)
                          .build();
  const Camera camera = look_at(Vec3{0.0, 1.1, -6.0}, Vec3{0.0, 2.25, 4.0}, 62.0);

  TextStyle title;
  title.cap_height = 44;
  title.weight = 0.72;
  title.spacing = 1.15;
  title.slant = 0.10;
  const TextLine line("RETRACE", 160, 70, title);

  LetterLook look;
  look.face.stops = {{0.00, Vec3{0.04, 0.06, 0.30}}, {0.22, Vec3{0.22, 0.40, 0.85}},
                     {0.47, Vec3{0.90, 0.97, 1.00}}, {0.49, Vec3{0.16, 0.03, 0.24}},
                     {0.68, Vec3{0.70, 0.18, 0.55}}, {0.86, Vec3{1.00, 0.62, 0.42}},
                     {1.00, Vec3{1.00, 0.92, 0.75}}};
  look.bevel = 3.4;
  look.tilt = 0.5;
  look.outline = Vec3{0.02, 0.01, 0.05};
  look.outline_width = 1.3;
  look.shadow_strength = 0.0;
  look.glow = Vec3{0.30, 0.35, 0.95} * 0.55;
  look.glow_radius = 7.0;

  const double horizon_y = 150.7;
  Image image = render_samples(
      [&](double X, double Y) {
        Vec3 c = tone_map(trace(scene, camera.ray(X, Y)));
        c = letter_over(c, line, look, X, Y);
        return c;
      },
      4, 0x71713Eu);

  // Stars wherever the sky is clear of the title and its glow.
  const std::vector<double> open = clear_sky(HEIGHT, [&](double X, double Y) {
    return Y < horizon_y - 10 && line.sample(X, Y).distance > 10;
  });
  add_stars(image, open, 420, (horizon_y - 8) / PIXEL_ASPECT, 0x57A25u);

  // The beam's spot on the horizon, and light caught on the chrome.
  const double spot_x = 160 + 160 * std::tan(BEAM_AZIMUTH) / camera.half_width;
  const int horizon_row = static_cast<int>(horizon_y / PIXEL_ASPECT);
  const Vec3 spark{0.9, 0.95, 1.0};
  add_glint(image, static_cast<int>(spot_x), horizon_row, 9, Vec3{0.8, 0.9, 1.0});
  auto glint_at = [&](int ch, double gx, double gy, int arm) {
    const Point2 p = line.point_of(ch, gx, gy);
    add_glint(image, static_cast<int>(p.x), static_cast<int>(p.y / PIXEL_ASPECT), arm, spark);
  };
  glint_at(0, 0.0, 0.0, 7);
  glint_at(4, 4.0, 1.2, 5);
  glint_at(6, 4.0, 6.0, 4);
  return image;
}

}  // namespace pictures
