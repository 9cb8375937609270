/*
 * Follows a ray to its nearest hit among the spheres and the ground plane, then shades that point
 * with sun and ambient light. The mirror part comes from trace calling itself on the ray that
 * bounce returns, until max_depth, where the scene's horizon colour stands in. Each ray carries a
 * cone width that grows with distance and on curved mirrors, and the ground look receives it as
 * the footprint to filter over. Results stay in linear light; tone_map is a separate last step.
 */
#include "tools/pictures/raytrace.h"

namespace pictures {

Camera look_at(const Vec3& eye, const Vec3& target, double horizontal_fov_degrees) {
  Camera c;
  c.eye = eye;
  c.forward = normalize(target - eye);
  // The view must not point straight up or down: this cross product would then be zero and give no
  // right axis.
  c.right = normalize(cross(Vec3{0, 1, 0}, c.forward));
  c.up = cross(c.forward, c.right);
  // Dividing by 360 both halves the angle and converts it to radians: 90 degrees gives tan(45
  // degrees) = 1.
  c.half_width = std::tan(horizontal_fov_degrees * PI / 360.0);
  return c;
}

Ray Camera::ray(double X, double Y) const {
  const double u = (X - 160.0) / 160.0 * half_width;
  // Divided by 160, not 120, so that pixels are square: the top edge lies at 0.75 of half_width.
  const double v = (120.0 - Y) / 160.0 * half_width;
  Ray r;
  r.origin = eye;
  r.direction = normalize(forward + right * u + up * v);
  r.spread = 2.0 * half_width / 320.0;  // one pixel
  return r;
}

namespace {

constexpr double EPSILON = 1e-6;

// Nearest sphere hit beyond EPSILON, or -1.
double hit_sphere(const Sphere& s, const Ray& r) {
  const Vec3 oc = r.origin - s.centre;
  // With a unit direction the quadratic's leading term is 1, so the roots are simply -b - q and -b
  // + q.
  const double b = dot(oc, r.direction);
  const double c = dot(oc, oc) - s.radius * s.radius;
  const double disc = b * b - c;
  if (disc < 0) return -1;
  const double q = std::sqrt(disc);
  double t = -b - q;
  if (t > EPSILON) return t;
  t = -b + q;
  return t > EPSILON ? t : -1;
}

// Area shared by two discs of radii a and b whose centres are d apart.
double disc_overlap(double a, double b, double d) {
  if (d >= a + b) return 0;
  // One disc lies inside the other. This also catches d = 0, which would divide by zero below.
  if (d <= std::abs(a - b)) {
    const double r = std::min(a, b);
    return PI * r * r;
  }
  const double a2 = a * a, b2 = b * b, d2 = d * d;
  // Half the angle that the common chord spans at each centre; each term of the sum is a sector
  // less its triangle. The clamp keeps rounding from leaving acos's domain.
  const double alpha = std::acos(std::clamp((d2 + a2 - b2) / (2 * d * a), -1.0, 1.0));
  const double beta = std::acos(std::clamp((d2 + b2 - a2) / (2 * d * b), -1.0, 1.0));
  return a2 * (alpha - std::sin(2 * alpha) / 2) + b2 * (beta - std::sin(2 * beta) / 2);
}

// Schlick's approximation: f0 seen head on, rising to white at grazing angles. For f0 = 0.04 and
// cosine 0.5 it gives 0.04 + 0.96 * 0.03125 = 0.07.
Vec3 fresnel(const Vec3& f0, double cosine) {
  const double m = std::pow(1.0 - clamp01(cosine), 5.0);
  return f0 + (Vec3{1, 1, 1} - f0) * m;
}

// Sky light reaching a point on the ground, less what nearby spheres hide from it.
double sky_occlusion(const Scene& scene, const Vec3& p, const Vec3& n) {
  double open = 1.0;
  for (const Sphere& s : scene.spheres) {
    const Vec3 to = s.centre - p;
    const double d2 = dot(to, to);
    const double cosine = dot(n, to) / std::sqrt(d2);
    // Spheres below the surface's horizon hide nothing. One of radius 1 centred 2 units straight
    // above leaves 1 - 1/4 = 0.75.
    if (cosine > 0) open *= 1.0 - std::min(1.0, s.radius * s.radius / d2) * cosine;
  }
  return open;
}

Ray bounce(const Ray& in, double t, const Vec3& point, const Vec3& normal, double curvature) {
  Ray out;
  // Lifted off the surface by more than EPSILON so that the new ray does not hit the point it
  // leaves.
  out.origin = point + normal * 1e-5;
  out.direction = normalize(reflect(in.direction, normal));
  out.width = in.width + in.spread * t;
  // A convex mirror of radius r spreads a cone of width w by 2w/r.
  out.spread = in.spread + 2.0 * out.width * curvature;
  return out;
}

}  // namespace

// tri is a triangle wave of period 2 whose differences integrate a +1/-1 square wave over the box.
// Cell (0.5, 0.5) gives 1 * 1, so 0; (1.5, 0.5) gives -1 * 1, so 1. A wide box drives the
// integrals to 0 and the result to 0.5.
double filtered_checker(double x, double z, double width) {
  const double w = std::max(width, 1e-4);
  auto integral = [w](double p) {
    auto tri = [](double v) { return std::abs(v / 2 - std::floor(v / 2) - 0.5); };
    return 2.0 * (tri(p - 0.5 * w) - tri(p + 0.5 * w)) / w;
  };
  return 0.5 - 0.5 * integral(x) * integral(z);
}

double sun_visibility(const Scene& scene, const Vec3& point) {
  const double sun_area = PI * scene.sun_radius * scene.sun_radius;
  double visible = 1.0;
  for (const Sphere& s : scene.spheres) {
    const Vec3 to = s.centre - point;
    const double dist = length(to);
    if (dist <= s.radius) return 0;
    // The sphere's apparent radius as an angle, to match sun_radius: radius 1 at distance 2 spans
    // 30 degrees.
    const double angular = std::asin(s.radius / dist);
    const double apart = std::acos(std::clamp(dot(to / dist, scene.sun_direction), -1.0, 1.0));
    // Shares multiply, so two spheres each hiding half the disc leave a quarter, wherever the
    // halves lie.
    visible *= 1.0 - disc_overlap(scene.sun_radius, angular, apart) / sun_area;
  }
  return std::max(visible, 0.0);
}

Vec3 trace(const Scene& scene, const Ray& ray, int depth) {
  double best = 1e30;
  const Sphere* sphere = nullptr;
  for (const Sphere& s : scene.spheres) {
    const double t = hit_sphere(s, ray);
    if (t > 0 && t < best) {
      best = t;
      sphere = &s;
    }
  }
  bool ground = false;
  // Level and rising rays cannot reach the plane, and the margin keeps the division away from
  // zero.
  if (scene.has_ground && ray.direction.y < -1e-9) {
    const double t = -ray.origin.y / ray.direction.y;
    if (t > EPSILON && t < best) {
      best = t;
      sphere = nullptr;
      ground = true;
    }
  }
  if (!sphere && !ground) return scene.sky(ray.direction);

  const Vec3 p = ray.origin + ray.direction * best;
  Vec3 colour;
  if (sphere) {
    const Vec3 n = (p - sphere->centre) / sphere->radius;
    const double cosine = -dot(ray.direction, n);
    const Vec3 f = fresnel(sphere->tint, cosine);
    if (depth < scene.max_depth) {
      colour += f * trace(scene, bounce(ray, best, p, n, 1.0 / sphere->radius), depth + 1);
    } else {
      colour += f * scene.horizon(ray.direction);
    }
    const double sun = std::max(0.0, dot(n, scene.sun_direction)) * sun_visibility(scene, p);
    // Ambient light fades with the normal's height: full on top, half at the sides, none
    // underneath.
    colour += sphere->albedo * (scene.sun_colour * sun + scene.ambient * (0.5 + 0.5 * n.y));
    return colour;
  }

  const GroundLook look = scene.ground(p, ray.width + ray.spread * best);
  const Vec3 up{0, 1, 0};
  const double sun = std::max(0.0, scene.sun_direction.y) * sun_visibility(scene, p);
  colour = look.albedo * (scene.sun_colour * sun + scene.ambient * sky_occlusion(scene, p, up));
  Vec3 n = look.normal;
  // A tilted normal may face away from the viewer and make the cosine negative. Straight up always
  // faces a ray that hit the ground, since such rays descend.
  if (dot(n, ray.direction) > 0) n = up;
  const double cosine = -dot(ray.direction, n);
  const double f = fresnel(Vec3{1, 1, 1} * look.reflectance, cosine).x;
  Vec3 mirrored;
  if (depth < scene.max_depth) {
    Ray r = bounce(ray, best, p, n, 0.0);
    if (r.direction.y < 0.002) {  // a tilted normal may send the ray into the ground
      r.direction.y = 0.002;
      r.direction = normalize(r.direction);
    }
    mirrored = trace(scene, r, depth + 1);
  } else {
    mirrored = scene.horizon(ray.direction);
  }
  colour = colour * (1.0 - f) + mirrored * f + look.emission;
  // Only ground hits are hazed here, emission included, as sphere hits have already returned.
  // Density 0.1 over distance 10 gives 1 - exp(-1) = 0.63 haze.
  if (scene.fog_density > 0) {
    const double haze = 1.0 - std::exp(-best * scene.fog_density);
    colour = mix(colour, scene.horizon(ray.direction), haze);
  }
  return colour;
}

Vec3 tone_map(const Vec3& linear) {
  auto curve = [](double x) {
    x = std::max(0.0, x);
    // The curve levels off near 2.51 / 2.43 = 1.03, hence the clamp before the gamma.
    const double y = (x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14);
    return std::pow(clamp01(y), 1.0 / 2.2);
  };
  return {curve(linear.x), curve(linear.y), curve(linear.z)};
}

}  // namespace pictures
