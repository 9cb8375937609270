#pragma once
// A small ray tracer: mirror and chrome spheres over a ground plane (chequers, a polished
// floor or water) under a sky of our own, lit by a sun of finite size. Soft shadows are the
// part of the sun's disc that each sphere hides, worked out exactly, so they are free of
// sampling noise; reflections carry a ray cone so that far chequers are filtered, not aliased.

#include <functional>
#include <vector>

#include "tools/pictures/maths.h"

namespace pictures {

struct Ray {
  Vec3 origin;
  Vec3 direction;     // unit length
  double width = 0;   // cone width at the origin
  double spread = 0;  // cone width gained per unit of distance
};

struct Camera {
  Vec3 eye, forward, right, up;
  double half_width = 0.5;  // tan of half the horizontal field of view
  // Ray through canvas point (X, Y) of the 320 x 240 canvas.
  Ray ray(double X, double Y) const;
};
Camera look_at(const Vec3& eye, const Vec3& target, double horizontal_fov_degrees);

struct Sphere {
  Vec3 centre;
  double radius = 1;
  Vec3 tint{0.9, 0.9, 0.9};  // reflectance at normal incidence (metal colour)
  Vec3 albedo{0, 0, 0};      // diffuse part, lit by the sun and the sky
};

// What the ground looks like at a point, given the width of the ray cone there.
struct GroundLook {
  Vec3 albedo;
  double reflectance = 0.04;  // at normal incidence; rises towards grazing angles
  Vec3 normal{0, 1, 0};
  Vec3 emission;
};

struct Scene {
  std::vector<Sphere> spheres;
  bool has_ground = true;  // the plane y = 0
  std::function<GroundLook(const Vec3& point, double cone_width)> ground;
  std::function<Vec3(const Vec3& direction)> sky;      // radiance seen along a direction
  std::function<Vec3(const Vec3& direction)> horizon;  // colour of haze along a direction
  Vec3 sun_direction{0, 1, 0};
  double sun_radius = 0.02;  // radians of the light's disc, which sets shadow softness
  Vec3 sun_colour{1, 1, 1};
  Vec3 ambient{0.1, 0.1, 0.1};  // sky light on an open horizontal surface
  double fog_density = 0;
  int max_depth = 4;
};

// Radiance along a ray (linear light).
Vec3 trace(const Scene& scene, const Ray& ray, int depth = 0);

// Fraction of the sun's disc seen from `point`, past every sphere.
double sun_visibility(const Scene& scene, const Vec3& point);

// Chequers of unit cells, box-filtered over `width`: 0 or 1 close by, 0.5 far away.
double filtered_checker(double x, double z, double width);

// Linear light to display values: a filmic shoulder, then the display's gamma.
Vec3 tone_map(const Vec3& linear);

}  // namespace pictures
