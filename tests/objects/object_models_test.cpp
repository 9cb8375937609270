// The four embedded objects: table layout, closed and outward-wound meshes, counts, extents,
// and that every frame of the scene keeps every corner on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <vector>

#include "assets/objects.h"
#include "scenes/objects/object_scene.h"
#include "scenes/objects/object_transform.h"

namespace {

using show::OBJECT_TABLE;
using show::ObjectFace;
using show::ObjectVertex;

// Each range holds the lowest and the highest coordinate, listed in y, x, z order like the
// vertices.
struct Expected {
  uint16_t vertices;
  uint16_t faces;
  int y[2];
  int x[2];
  int z[2];
};
// The extents that each object is built to; the first may be a unit off on any side.
constexpr Expected kExpected[4] = {
    {64, 96, {-90, 90}, {-91, 90}, {-90, 90}},
    {43, 82, {-86, 95}, {-165, 132}, {-98, 100}},
    {42, 80, {-100, 100}, {-97, 110}, {-100, 99}},
    {80, 152, {-164, 163}, {0, 68}, {-62, 61}},
};
// Allowed difference for each object, in the order of kExpected; 0 demands the exact extent.
constexpr int kTolerance[4] = {1, 0, 0, 0};

// Normal of the triangle o, a, b with components in (y, x, z) order. Swapping two axes would flip
// its sign and turn the outward test around, so the volume sum below must use the same order.
std::array<long, 3> cross(const ObjectVertex& o, const ObjectVertex& a, const ObjectVertex& b) {
  const long u[3] = {a.y - o.y, a.x - o.x, a.z - o.z};
  const long v[3] = {b.y - o.y, b.x - o.x, b.z - o.z};
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

// Each object stores its faces and then its vertices, 6 bytes apiece, with no gaps. The first
// object has faces at 0 and vertices at 96 * 6 = 576, so the second starts at 576 + 64 * 6 = 960.
// In total, 410 faces and 229 vertices make 639 * 6 = 3834 bytes.
TEST(ObjectTable, FourEntriesOverTheModelDataThenTheEndMark) {
  size_t offset = 0;
  for (size_t i = 0; i < show::OBJECT_COUNT; ++i) {
    const show::ObjectEntry& e = OBJECT_TABLE[i];
    EXPECT_EQ(e.face_count, kExpected[i].faces);
    EXPECT_EQ(e.vertex_count, kExpected[i].vertices);
    EXPECT_EQ(e.face_list, offset);
    offset += 6u * e.face_count;
    EXPECT_EQ(e.vertex_list, offset);
    offset += 6u * e.vertex_count;
  }
  EXPECT_EQ(offset, 3834u);
  EXPECT_EQ(OBJECT_TABLE[4].face_list, show::TABLE_END);
  EXPECT_EQ(show::object_faces(OBJECT_TABLE[1]), show::OBJECT_MODELS.ship.faces.data());
  EXPECT_EQ(show::object_vertices(OBJECT_TABLE[3]), show::OBJECT_MODELS.letters.vertices.data());
}

class EachObject : public ::testing::TestWithParam<int> {
 protected:
  const show::ObjectEntry& entry() const { return OBJECT_TABLE[GetParam()]; }
  const ObjectVertex* vertices() const { return show::object_vertices(entry()); }
  const ObjectFace* faces() const { return show::object_faces(entry()); }
};

TEST_P(EachObject, CountsExtentsAndRadius) {
  const Expected& want = kExpected[GetParam()];
  const int tolerance = kTolerance[GetParam()];
  // The limits start far outside the models, so the first vertex replaces both.
  int low[3] = {1000, 1000, 1000}, high[3] = {-1000, -1000, -1000};
  for (int i = 0; i < entry().vertex_count; ++i) {
    const ObjectVertex& v = vertices()[i];
    const int c[3] = {v.y, v.x, v.z};
    for (int k = 0; k < 3; ++k) low[k] = std::min(low[k], c[k]), high[k] = std::max(high[k], c[k]);
    // Compares squares to avoid a root: no vertex may lie more than 187 units from the origin,
    // whatever the rotation.
    EXPECT_LE(v.y * v.y + v.x * v.x + v.z * v.z, 187 * 187) << "vertex " << i;
  }
  const int* ranges[3] = {want.y, want.x, want.z};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(low[k], ranges[k][0], tolerance) << "axis " << k;
    EXPECT_NEAR(high[k], ranges[k][1], tolerance) << "axis " << k;
  }
}

// Every edge is walked once each way (closed, consistently wound), each connected part is a
// sphere (V - E + F = 2) enclosing a positive volume in (y, x, z) order, and no face is flat.
TEST_P(EachObject, ClosedMeshesWoundOutward) {
  const int n = entry().face_count;
  std::map<std::pair<int, int>, int> directed;
  for (int f = 0; f < n; ++f) {
    const auto& c = faces()[f].corners;
    for (int k = 0; k < 3; ++k) {
      // Stops the test before a bad index is used to read a vertex below.
      ASSERT_LT(c[k], entry().vertex_count);
      // Edges are counted with their direction. Neighbouring faces with the same winding walk a
      // shared edge in opposite directions, so a second count of one direction means a flipped or
      // doubled face, and a missing reverse means a hole.
      ++directed[{c[k], c[(k + 1) % 3]}];
    }
    const auto normal = cross(vertices()[c[0]], vertices()[c[1]], vertices()[c[2]]);
    EXPECT_NE(normal, (std::array<long, 3>{0, 0, 0})) << "face " << f;
  }
  for (const auto& [edge, count] : directed) {
    EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
    EXPECT_EQ(directed.count({edge.second, edge.first}), 1u) << edge.first << "-" << edge.second;
  }

  // Parts: vertices joined by edges.
  std::vector<int> part(entry().vertex_count);
  // Each vertex starts as its own part. Joining the ends of every edge leaves one root per
  // connected part, and that root is the key for the sums below.
  std::iota(part.begin(), part.end(), 0);
  // Follows the links to the root and shortens the path on the way by pointing each visited vertex
  // at its grandparent.
  auto find = [&part](int v) {
    while (part[v] != v) v = part[v] = part[part[v]];
    return v;
  };
  for (const auto& [edge, count] : directed) part[find(edge.first)] = find(edge.second);
  std::map<int, long> vertex_count, edge_count, face_count;
  std::map<int, double> volume;
  // Counting starts only after all joins, because a root may still change until then.
  for (int v = 0; v < entry().vertex_count; ++v) ++vertex_count[find(v)];
  for (const auto& [edge, count] : directed) ++edge_count[find(edge.first)];
  for (int f = 0; f < n; ++f) {
    const auto& c = faces()[f].corners;
    const ObjectVertex& a = vertices()[c[0]];
    const auto normal = cross(a, vertices()[c[1]], vertices()[c[2]]);
    const int p = find(c[0]);
    ++face_count[p];
    // A corner dotted with the face normal is six times the signed volume of the tetrahedron
    // between the face and the origin. Over a closed part the sum does not depend on where the
    // origin lies, and it is positive when the faces are wound outward.
    volume[p] += double(a.y * normal[0] + a.x * normal[1] + a.z * normal[2]);
  }
  for (const auto& [p, v] : vertex_count) {
    // Each edge was counted once per direction, hence the halving. A vertex used by no face forms
    // a part of its own with 1 - 0 + 0 = 1 and fails here.
    EXPECT_EQ(v - edge_count[p] / 2 + face_count[p], 2) << "part of vertex " << p;
    EXPECT_GT(volume[p], 0) << "part of vertex " << p;
  }
  // The totals agree with these counts: the first object has 64 - 144 + 96 = 16, or 2 for each of
  // 8 parts, and the last has 80 - 228 + 152 = 4 for 2 parts.
  const size_t expected_parts[4] = {8, 1, 1, 2};
  EXPECT_EQ(vertex_count.size(), expected_parts[GetParam()]);
}

// The range excludes its end, so the parameters are the table indexes 0 to 3 and the end mark is
// never used as an object.
INSTANTIATE_TEST_SUITE_P(Objects, EachObject, ::testing::Range(0, 4));

// Every frame of the scene's schedule: 999 per object, the angles running on throughout.
TEST(ObjectSchedule, EveryProjectedCornerStaysOnScreenInEveryFrame) {
  show::object_scene_state = {};
  int rows[2] = {1000, -1000}, columns[2] = {1000, -1000}, depths[2] = {1000, -1000};
  // Declared outside the object loop so that the angles carry on from one object to the next. The
  // largest multiple, 3 * 3995 = 11985, still fits in 16 bits.
  uint16_t frame = 0;
  for (size_t object = 0; object < show::OBJECT_COUNT; ++object) {
    const show::ObjectEntry& e = OBJECT_TABLE[object];
    show::current_object = {show::object_faces(e), show::object_vertices(e), e.face_count,
                            e.vertex_count};
    for (int f = 0; f < 999; ++f, ++frame) {
      show::ObjectSceneState& s = show::object_scene_state;
      // The object approaches from 20000 to 80 over frames 0 to 249, stays at 0 up to frame 749,
      // then recedes from 80 to 19920 at frame 998. All these values fit in int16_t.
      s.distance = static_cast<int16_t>(f < 250 ? 20000 - 80 * f : f < 750 ? 0 : 80 * (f - 749));
      s.angle_a = frame;
      s.angle_b = static_cast<uint16_t>(2 * frame);
      s.angle_c = static_cast<uint16_t>(3 * frame);
      show::transform_vertices();
      for (int i = 0; i < e.vertex_count; ++i) {
        const show::ProjectedVertex& p = show::projected_vertices[i];
        // Projected corners are relative to the screen centre; adding 120 and 160 turns them into
        // rows and columns.
        rows[0] = std::min(rows[0], p.y + 120), rows[1] = std::max(rows[1], p.y + 120);
        columns[0] = std::min(columns[0], p.x + 160);
        columns[1] = std::max(columns[1], p.x + 160);
        depths[0] = std::min<int>(depths[0], p.z), depths[1] = std::max<int>(depths[1], p.z);
      }
    }
  }
  // Four objects of 999 frames each confirm that the whole schedule was walked.
  EXPECT_EQ(frame, 3996);
  EXPECT_GE(rows[0], 0);
  EXPECT_LE(rows[1], 239);
  EXPECT_GE(columns[0], 0);
  EXPECT_LE(columns[1], 318);
  // Depths within the models' radius keep the perspective divisor at 452 or more.
  EXPECT_GE(depths[0], -188);
  EXPECT_LE(depths[1], 187);
  std::printf("corners within rows %d to %d, columns %d to %d, depths %d to %d\n", rows[0], rows[1],
              columns[0], columns[1], depths[0], depths[1]);
  // The scene state and current object are globals, so they are cleared for whatever test runs
  // next.
  show::object_scene_state = {};
  show::current_object = {};
}

}  // namespace
