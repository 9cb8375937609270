// The closing card: a full moon over still water at night, low hills along the horizon, the
// moon's path glittering on the ripples, stars, and "THE END" in cool silver with a line of
// thanks. Kept to a blue-silver world so that 61 colours still give smooth gradients.
#include "tools/pictures/effects.h"
#include "tools/pictures/raytrace.h"
#include "tools/pictures/scene_builder.h"
#include "tools/pictures/scenes.h"

namespace pictures {

namespace {

const Vec3 MOON = normalize(Vec3{0.40, 0.19, 1.0});
constexpr double MOON_DISC = 0.05;

Vec3 sky_gradient(double e) {
  static const Ramp ramp{{{0.00, Vec3{0.11, 0.09, 0.24}},
                          {0.06, Vec3{0.055, 0.05, 0.17}},
                          {0.20, Vec3{0.018, 0.018, 0.08}},
                          {0.55, Vec3{0.003, 0.003, 0.022}}}};
  return ramp.at(e);
}

// Height of the hills along the horizon, in radians of elevation.
double hills(double az) {
  // A range that rises on the left and dies away under the moon.
  const double range = smoothstep(0.55, -0.35, az);
  return 0.003 + (0.012 + 0.075 * range) * std::pow(fbm(az * 3.0 + 3.0, 0.5, 5, 5u), 1.6);
}

Vec3 sky(const Vec3& d) {
  const double e = std::asin(std::clamp(d.y, -1.0, 1.0));
  const double az = std::atan2(d.x, d.z);
  const double angle = std::acos(std::clamp(dot(d, MOON), -1.0, 1.0));
  Vec3 c = sky_gradient(std::max(e, 0.0));
  c += Vec3{0.30, 0.34, 0.55} * (0.35 * std::exp(-angle / 0.10)) +
       Vec3{0.15, 0.16, 0.30} * (0.16 * std::exp(-angle / 0.35));
  if (angle < MOON_DISC) {
    // The disc, with darker seas and a softened limb.
    const double u = (az - std::atan2(MOON.x, MOON.z)) / MOON_DISC;
    const double v = (e - std::asin(MOON.y)) / MOON_DISC;
    const double seas = smoothstep(0.42, 0.70, fbm(u * 2.2 + 4.0, v * 2.2, 4, 91u));
    const double limb = std::sqrt(std::max(0.0, 1.0 - std::pow(angle / MOON_DISC, 2)));
    const Vec3 disc =
        mix(Vec3{0.95, 0.92, 0.80}, Vec3{0.36, 0.38, 0.45}, seas * 0.8) * (0.75 + 0.25 * limb);
    c = mix(c, disc, smoothstep(MOON_DISC, MOON_DISC * 0.9, angle));
  }
  // Thin streaks of cloud drifting past the moon, silvered where they are close to it.
  const double band = smoothstep(0.10, 0.16, e) * (1.0 - smoothstep(0.24, 0.32, e));
  const double cloud = smoothstep(0.56, 0.76, fbm(az * 2.6 + 1.0, e * 42.0, 5, 61u)) * band;
  const Vec3 lit = mix(Vec3{0.05, 0.05, 0.13}, Vec3{0.55, 0.58, 0.75}, std::exp(-angle / 0.12));
  c = mix(c, lit, cloud * 0.8);
  if (e < hills(az) && e > -0.2) {
    // Hills in silhouette, their ridge just touched by the moon.
    const double ridge = std::exp(-(hills(az) - e) / 0.002);
    c = Vec3{0.008, 0.008, 0.025} + Vec3{0.06, 0.07, 0.14} * (0.6 * ridge);
  }
  return c;
}

Vec3 horizon(const Vec3&) {
  return sky_gradient(0.0) * 0.7;
}

// Long, low ripples: the surface height's slope, calmer the wider the footprint.
GroundLook water(const Vec3& p, double width) {
  auto height = [](double x, double z) {
    return fbm(x * 0.35, z * 1.6, 5, 33u) + 0.5 * fbm(x * 1.1 + 9.0, z * 4.0, 3, 34u);
  };
  const double h = 0.02;
  const double dx = (height(p.x + h, p.z) - height(p.x - h, p.z)) / (2 * h);
  const double dz = (height(p.x, p.z + h) - height(p.x, p.z - h)) / (2 * h);
  const double calm = 1.0 / (1.0 + 6.0 * width);
  GroundLook g;
  g.albedo = Vec3{0.003, 0.006, 0.014};
  g.reflectance = 0.03;
  g.normal = normalize(Vec3{-dx * 0.05 * calm, 1.0, -dz * 0.09 * calm});
  return g;
}

}  // namespace

Image render_final_picture() {
  const Scene scene = SceneBuilder(water, sky, horizon)
                          .no_sun()
                          .ambient(Vec3{0.05, 0.06, 0.12})
                          .fog(0.004)
                          .bounces(2)
                          .build();
  const Camera camera = look_at(Vec3{0.0, 0.55, -4.0}, Vec3{0.0, 1.25, 6.0}, 60.0);

  TextStyle title;
  title.cap_height = 36;
  title.weight = 0.72;
  title.spacing = 1.4;
  const TextLine the_end("THE END", 160, 26, title);
  TextStyle small;
  small.cap_height = 12.5;
  small.weight = 0.62;
  small.spacing = 1.5;
  const TextLine thanks("THANKS FOR WATCHING", 160, 206, small);

  LetterLook silver;
  silver.face.stops = {{0.00, Vec3{0.10, 0.12, 0.32}}, {0.30, Vec3{0.45, 0.52, 0.80}},
                       {0.50, Vec3{0.95, 0.97, 1.00}}, {0.52, Vec3{0.08, 0.08, 0.22}},
                       {0.75, Vec3{0.35, 0.40, 0.65}}, {1.00, Vec3{0.85, 0.88, 0.98}}};
  silver.bevel = 2.6;
  silver.outline = Vec3{0.0, 0.0, 0.02};
  silver.outline_width = 1.1;
  silver.shadow_strength = 0.5;
  silver.glow = Vec3{0.16, 0.18, 0.35} * 0.6;
  silver.glow_radius = 8.0;

  LetterLook plain;
  plain.face.stops = {{0.0, Vec3{0.80, 0.84, 0.95}}, {1.0, Vec3{0.55, 0.62, 0.85}}};
  plain.bevel = 0.8;
  plain.tilt = 0.1;
  plain.outline = Vec3{0.0, 0.0, 0.02};
  plain.outline_width = 0.9;
  plain.shadow_dx = 1.2;
  plain.shadow_dy = 1.4;
  plain.shadow_softness = 1.2;
  plain.shadow_strength = 0.7;

  Image image = render_samples(
      [&](double X, double Y) {
        Vec3 c = tone_map(trace(scene, camera.ray(X, Y)) * 1.1);
        c = letter_over(c, the_end, silver, X, Y);
        c = letter_over(c, thanks, plain, X, Y);
        return c;
      },
      4, 0xE4Du);

  // Stars in the clear sky, away from the moon's glare and the lettering.
  const std::vector<double> open = clear_sky(HEIGHT, [&](double X, double Y) {
    const Ray r = camera.ray(X, Y);
    const double to_moon = std::acos(std::clamp(dot(r.direction, MOON), -1.0, 1.0));
    const double e = std::asin(r.direction.y);
    return e > hills(std::atan2(r.direction.x, r.direction.z)) + 0.03 &&
           to_moon > MOON_DISC * 2.5 && the_end.sample(X, Y).distance > 8;
  });
  add_stars(image, open, 300, 118, 0xF1A1u);
  const Point2 p = the_end.point_of(6, 4.0, 0.0);
  add_glint(image, static_cast<int>(p.x), static_cast<int>(p.y / PIXEL_ASPECT), 5,
            Vec3{0.9, 0.95, 1.0});
  return image;
}

}  // namespace pictures
