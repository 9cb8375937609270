#include "tools/objects/shapes.h"

#include <cmath>
#include <numbers>

namespace objects {

Mesh build_cubes() {
  Mesh mesh;
  const double spans[2][2] = {{-90, -15}, {15, 90}};
  for (const auto& y : spans) {
    for (const auto& x : spans) {
      for (const auto& z : spans) {
        add_prism(mesh, {{y[0], z[0]}, {y[1], z[0]}, {y[1], z[1]}, {y[0], z[1]}}, x[0], x[1]);
      }
    }
  }
  return mesh;
}

// Cross-sections from the nose back: a ridge point on top, two shoulders, two wing tips and
// two keel points below, as y and z pairs. The right wing reaches a little farther than the
// left: the ship is not quite symmetric.
Mesh build_ship() {
  struct Section {
    double x;
    double top;
    double shoulder_y, shoulder_z;
    double wing_y, wing_z_right, wing_z_left;
    double keel_y, keel_z;
  };
  const Section sections[] = {
      {-118, -16, -10, 14, 6, 22, 22, 16, 10},  //
      {-62, -30, -20, 22, 6, 32, 32, 26, 14},   //
      {-8, -48, -26, 26, 8, 40, 40, 34, 18},    // cockpit, wing roots
      {46, -40, -24, 26, 10, 100, 98, 40, 20},  // wing tips, swept back
      {100, -86, -22, 24, 12, 96, 96, 95, 8},   // fins, trailing edge of the wings
      {132, -62, -18, 20, 10, 32, 32, 56, 8},   // exhaust
  };

  std::vector<Ring> rings = {{{8, -165, 0}}};  // the nose
  for (const Section& s : sections) {
    rings.push_back({{s.top, s.x, 0},
                     {s.shoulder_y, s.x, s.shoulder_z},
                     {s.wing_y, s.x, s.wing_z_right},
                     {s.keel_y, s.x, s.keel_z},
                     {s.keel_y, s.x, -s.keel_z},
                     {s.wing_y, s.x, -s.wing_z_left},
                     {s.shoulder_y, s.x, -s.shoulder_z}});
  }
  Mesh mesh;
  add_loft(mesh, rings);
  return mesh;
}

// Rings at the polar angles k pi / 8 of a ball stretched a little along x; the middle ring
// is nudged half a unit toward -z so that the ball's depth runs from -100 to 99.
Mesh build_ball() {
  std::vector<Ring> rings;
  for (int k = 1; k <= 7; ++k) {
    const double polar = k * std::numbers::pi / 8;
    const double x = 6.5 - 112 * std::cos(polar);
    const double radius = 103.4 * std::sin(polar);
    Ring ring;
    for (int j = 0; j < 6; ++j) {
      const double around = (15 + 30 * k + 60 * j) * std::numbers::pi / 180;
      ring.push_back({radius * std::sin(around), x, radius * std::cos(around) - 0.5});
    }
    rings.push_back(ring);
  }
  Mesh mesh;
  add_loft(mesh, rings);
  return mesh;
}

// Outlines on a grid of 124 columns (u, toward +z) and 160 rows (v, downward), 20 points
// each. The "R" is cut like a stencil letter: a slot between stem and bowl opens the counter
// to the top, so that the outline has no hole.
Mesh build_letters() {
  const double r_outline[][2] = {
      {0, 12},   {12, 0},  {34, 0},  {34, 62},  {80, 62},  {88, 54},  {88, 34},
      {48, 34},  {48, 0},  {100, 0}, {123, 22}, {123, 70}, {102, 92}, {123, 159},
      {88, 159}, {64, 96}, {34, 96}, {34, 159}, {10, 159}, {0, 149},
  };
  const double t_outline[][2] = {
      {10, 0},   {113, 0},  {123, 10}, {123, 52}, {105, 34}, {88, 34},  {79, 43},
      {79, 140}, {96, 150}, {96, 153}, {90, 159}, {34, 159}, {28, 153}, {28, 150},
      {45, 140}, {45, 43},  {36, 34},  {18, 34},  {0, 52},   {0, 10},
  };
  Mesh mesh;
  auto letter = [&mesh](const auto& outline, double top) {
    std::vector<std::array<double, 2>> yz;
    for (const auto& p : outline) yz.push_back({top + p[1], p[0] - 62});
    add_prism(mesh, yz, 0, 68);
  };
  letter(r_outline, -164);
  letter(t_outline, 4);
  return mesh;
}

}  // namespace objects
