/*
 * Builds closed solids from rings of points and checks finished meshes. add_loft works on a
 * separate part: it rounds the points to integer vertices, joins neighbouring rings with
 * triangles, caps the ends through triangulate, lets orient settle the winding and has append copy
 * the part into the caller's mesh. Faces may therefore be emitted in either winding until orient
 * runs. signed_volume6 serves both orient and check_mesh.
 */
#include "tools/objects/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <queue>
#include <stdexcept>

namespace objects {

namespace {

using Edge = std::pair<int, int>;

// The result is perpendicular to the triangle and twice its area long, so a repeated corner or
// three corners in a line give exactly zero.
std::array<long, 3> cross(const Vertex& o, const Vertex& a, const Vertex& b) {
  const long u[3] = {a.y - o.y, a.x - o.x, a.z - o.z};
  const long v[3] = {b.y - o.y, b.x - o.x, b.z - o.z};
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

double cross2(const std::array<double, 2>& o, const std::array<double, 2>& a,
              const std::array<double, 2>& b) {
  return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

// Needs a, b, c in the positive turning sense of cross2. Points on the border count as inside, so
// a vertex that touches a candidate ear blocks it.
bool inside_triangle(const std::array<double, 2>& p, const std::array<double, 2>& a,
                     const std::array<double, 2>& b, const std::array<double, 2>& c) {
  return cross2(a, b, p) >= 0 && cross2(b, c, p) >= 0 && cross2(c, a, p) >= 0;
}

double smallest_angle(const std::array<double, 2>& a, const std::array<double, 2>& b,
                      const std::array<double, 2>& c) {
  auto angle = [](const std::array<double, 2>& o, const std::array<double, 2>& p,
                  const std::array<double, 2>& q) {
    const double ux = p[0] - o[0], uy = p[1] - o[1], vx = q[0] - o[0], vy = q[1] - o[1];
    return std::atan2(std::abs(ux * vy - uy * vx), ux * vx + uy * vy);
  };
  return std::min({angle(a, b, c), angle(b, c, a), angle(c, a, b)});
}

// Ear clipping of a simple polygon; of the ears available it always cuts the one with the
// widest smallest angle, which keeps slivers out of the caps.
std::vector<Face> triangulate(const std::vector<std::array<double, 2>>& points,
                              const std::vector<int>& indices) {
  // Positions in points, not mesh vertex numbers; indices translates them when a face is written.
  std::vector<int> order(points.size());
  std::iota(order.begin(), order.end(), 0);
  double area = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const auto& p = points[i];
    const auto& q = points[(i + 1) % points.size()];
    area += p[0] * q[1] - q[0] * p[1];
  }
  // The sum is twice the signed area. The ear tests expect a positive turn at convex corners, so
  // an outline that runs the other way is walked backwards.
  if (area < 0) std::reverse(order.begin(), order.end());

  std::vector<Face> faces;
  while (order.size() > 3) {
    const size_t n = order.size();
    double best_angle = -1;
    size_t best = n;
    for (size_t i = 0; i < n; ++i) {
      const auto& a = points[order[(i + n - 1) % n]];
      const auto& b = points[order[i]];
      const auto& c = points[order[(i + 1) % n]];
      if (cross2(a, b, c) <= 0) continue;
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        // The ear's own corners lie on its border and would count as inside.
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        empty = !inside_triangle(points[order[j]], a, b, c);
      }
      if (!empty) continue;
      const double angle = smallest_angle(a, b, c);
      if (angle > best_angle) best_angle = angle, best = i;
    }
    if (best == n) throw std::runtime_error("outline is not a simple polygon");
    faces.push_back(
        {indices[order[(best + n - 1) % n]], indices[order[best]], indices[order[(best + 1) % n]]});
    // Each cut drops one point, so an outline of 20 points yields 17 ears and the last triangle,
    // 18 faces.
    order.erase(order.begin() + static_cast<long>(best));
  }
  faces.push_back({indices[order[0]], indices[order[1]], indices[order[2]]});
  return faces;
}

// Turns faces so that every edge is walked both ways, then the whole solid outward.
void orient(Mesh& part) {
  // The smaller index comes first in the key, so faces that walk an edge in opposite directions
  // share one entry, and turning a face leaves the map valid.
  std::map<Edge, std::vector<int>> faces_of_edge;
  for (size_t f = 0; f < part.faces.size(); ++f) {
    for (int k = 0; k < 3; ++k) {
      const int a = part.faces[f][k], b = part.faces[f][(k + 1) % 3];
      faces_of_edge[{std::min(a, b), std::max(a, b)}].push_back(static_cast<int>(f));
    }
  }
  auto has_directed = [&](int f, int a, int b) {
    const Face& face = part.faces[f];
    for (int k = 0; k < 3; ++k) {
      if (face[k] == a && face[(k + 1) % 3] == b) return true;
    }
    return false;
  };
  std::vector<bool> done(part.faces.size(), false);
  std::queue<int> queue;
  // Face 0 sets the winding and the others are matched to it across shared edges, so the part must
  // have a face and be connected. Separate solids have to be oriented one at a time, before
  // append.
  queue.push(0);
  done[0] = true;
  while (!queue.empty()) {
    const int f = queue.front();
    queue.pop();
    for (int k = 0; k < 3; ++k) {
      const int a = part.faces[f][k], b = part.faces[f][(k + 1) % 3];
      for (int g : faces_of_edge[{std::min(a, b), std::max(a, b)}]) {
        if (g == f || done[g]) continue;
        // Neighbours agree when one walks a to b and the other b to a; swapping two corners
        // reverses all three edges of g.
        if (has_directed(g, a, b)) std::swap(part.faces[g][1], part.faces[g][2]);
        done[g] = true;
        queue.push(g);
      }
    }
  }
  // Once the windings agree, the sign of the volume tells whether they face outward; turning every
  // face keeps the agreement.
  if (signed_volume6(part) < 0) {
    for (Face& face : part.faces) std::swap(face[1], face[2]);
  }
}

void append(Mesh& mesh, const Mesh& part) {
  const int base = static_cast<int>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), part.vertices.begin(), part.vertices.end());
  for (const Face& f : part.faces) mesh.faces.push_back({f[0] + base, f[1] + base, f[2] + base});
}

Vertex rounded(const Point& p) {
  return {static_cast<int>(std::lround(p.y)), static_cast<int>(std::lround(p.x)),
          static_cast<int>(std::lround(p.z))};
}

double squared_distance(const Vertex& a, const Vertex& b) {
  const double dy = a.y - b.y, dx = a.x - b.x, dz = a.z - b.z;
  return dy * dy + dx * dx + dz * dz;
}

}  // namespace

double signed_volume6(const Mesh& mesh) {
  double sum = 0;
  for (const Face& f : mesh.faces) {
    const Vertex& a = mesh.vertices[f[0]];
    const auto n = cross(a, mesh.vertices[f[1]], mesh.vertices[f[2]]);
    // Six times the signed volume of the tetrahedron between the face and the origin; over a
    // closed mesh the portions outside the solid cancel, wherever the origin lies.
    sum += double(a.y) * double(n[0]) + double(a.x) * double(n[1]) + double(a.z) * double(n[2]);
  }
  return sum;
}

void add_loft(Mesh& mesh, const std::vector<Ring>& rings) {
  Mesh part;
  std::vector<std::vector<int>> ids;
  for (const Ring& ring : rings) {
    ids.emplace_back();
    for (const Point& p : ring) {
      // The bands on both sides of a ring and its cap use the same vertex numbers; orient finds
      // neighbouring faces through them.
      ids.back().push_back(static_cast<int>(part.vertices.size()));
      part.vertices.push_back(rounded(p));
    }
  }
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    const std::vector<int>& a = ids[r];
    const std::vector<int>& b = ids[r + 1];
    if (a.size() == 1 || b.size() == 1) {
      const int apex = a.size() == 1 ? a[0] : b[0];
      const std::vector<int>& ring = a.size() == 1 ? b : a;
      for (size_t j = 0; j < ring.size(); ++j) {
        part.faces.push_back({apex, ring[j], ring[(j + 1) % ring.size()]});
      }
      continue;
    }
    if (a.size() != b.size()) throw std::runtime_error("rings of a loft differ in size");
    const size_t m = a.size();
    for (size_t j = 0; j < m; ++j) {
      const int a0 = a[j], a1 = a[(j + 1) % m], b0 = b[j], b1 = b[(j + 1) % m];
      const auto& v = part.vertices;
      // The diagonals are measured after rounding; a tie takes a0 to b1.
      if (squared_distance(v[a0], v[b1]) <= squared_distance(v[a1], v[b0])) {
        part.faces.push_back({a0, a1, b1});
        part.faces.push_back({a0, b1, b0});
      } else {
        part.faces.push_back({a0, a1, b0});
        part.faces.push_back({a1, b1, b0});
      }
    }
  }
  for (size_t r : {size_t{0}, rings.size() - 1}) {
    if (ids[r].size() < 3) continue;
    std::vector<std::array<double, 2>> outline;
    for (int id : ids[r])
      outline.push_back({double(part.vertices[id].y), double(part.vertices[id].z)});
    for (const Face& f : triangulate(outline, ids[r])) part.faces.push_back(f);
  }
  orient(part);
  append(mesh, part);
}

void add_prism(Mesh& mesh, const std::vector<std::array<double, 2>>& outline_yz, double x0,
               double x1) {
  Ring near, far;
  for (const auto& p : outline_yz) {
    near.push_back({p[0], x0, p[1]});
    far.push_back({p[0], x1, p[1]});
  }
  // A four-point outline gives 8 side faces and 2 per cap, 12 in all. x0 may exceed x1, since
  // orient corrects the winding.
  add_loft(mesh, {near, far});
}

std::vector<std::string> check_mesh(const Mesh& mesh) {
  std::vector<std::string> problems;
  std::map<Edge, int> directed;
  for (const Face& f : mesh.faces) {
    // In a closed, evenly wound mesh each directed edge occurs once, and so does its reverse.
    for (int k = 0; k < 3; ++k) ++directed[{f[k], f[(k + 1) % 3]}];
    const auto n = cross(mesh.vertices[f[0]], mesh.vertices[f[1]], mesh.vertices[f[2]]);
    if (n[0] == 0 && n[1] == 0 && n[2] == 0) problems.push_back("a face has no area");
  }
  for (const auto& [edge, count] : directed) {
    if (count != 1) problems.push_back("an edge is walked the same way twice");
    if (!directed.count({edge.second, edge.first})) problems.push_back("an edge is open");
  }
  // An empty mesh has volume 0 and is reported here too.
  if (signed_volume6(mesh) <= 0) problems.push_back("the faces wind inward");
  for (const Vertex& v : mesh.vertices) {
    if (squared_distance(v, {0, 0, 0}) > 187.0 * 187.0) {
      problems.push_back("a vertex lies beyond radius 187");
    }
  }
  return problems;
}

}  // namespace objects
