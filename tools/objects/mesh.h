#pragma once
// Closed triangle meshes for the object models: lofts of rings of points (prisms, balls,
// hulls), cap triangulation, outward orientation and the checks that every model must pass.
//
// Points are kept in the order the show stores them: y (down), x (right), z (away). The
// outward normal of a face is (corner 1 - corner 0) x (corner 2 - corner 0) in that order.

#include <array>
#include <string>
#include <vector>

namespace objects {

struct Point {
  double y;
  double x;
  double z;
};

struct Vertex {
  int y;
  int x;
  int z;
};

using Face = std::array<int, 3>;

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<Face> faces;
};

// A ring of one point is an apex: the neighbouring ring is joined to it by a fan.
using Ring = std::vector<Point>;

// Joins the rings in order into one closed solid and appends it to `mesh`. Rings of more than
// one point must have the same count; neighbouring rings are joined point j to point j, each
// quad split along its shorter diagonal. An end ring of more than one point is closed by a
// triangulated cap, which assumes the ring lies in a plane of constant x.
void add_loft(Mesh& mesh, const std::vector<Ring>& rings);

// Appends the prism over a simple outline in the y-z plane, from x = x0 to x = x1.
void add_prism(Mesh& mesh, const std::vector<std::array<double, 2>>& outline_yz, double x0,
               double x1);

// Every check the show relies on; returns the problems found, empty when there are none.
std::vector<std::string> check_mesh(const Mesh& mesh);

// Six times the signed volume enclosed: positive when the faces wind outward.
double signed_volume6(const Mesh& mesh);

}  // namespace objects
