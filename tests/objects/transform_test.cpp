// The object transform: the sine table, the 8.8 products, the rotations and the projection.
#include <gtest/gtest.h>

#include <iterator>

#include "scenes/objects/object_scene.h"
#include "scenes/objects/object_transform.h"

namespace {

using show::ROTATION_SINE;

// Checks the arithmetic that takes an object's vertices to the screen, from the bottom up: sine
// table, 8.8 product, rotation of a pair, projection, then transform_vertices, which chains them.
// Sines and factors are scaled so that 256 is one, and products floor toward minus infinity. The
// table has 320 entries because the cosine is read 64 entries after the sine. The transform takes
// its angles, distance and object from globals, which the fixture resets.
TEST(RotationSine, HoldsTheFlooredSineWithItsQuarterRepeated) {
  const int16_t first[] = {0, 6, 12, 18, 25, 31, 37, 43, 49};
  for (size_t i = 0; i < std::size(first); ++i) EXPECT_EQ(ROTATION_SINE[i], first[i]) << i;
  EXPECT_EQ(ROTATION_SINE[64], 256);
  EXPECT_EQ(ROTATION_SINE[128], 0);
  EXPECT_EQ(ROTATION_SINE[129], -7);
  for (size_t i = 190; i <= 195; ++i) EXPECT_EQ(ROTATION_SINE[i], -256) << i;
  EXPECT_EQ(ROTATION_SINE[255], -7);
  EXPECT_EQ(ROTATION_SINE[256], -1);  // not 0: the cosine of angle 192
  EXPECT_EQ(ROTATION_SINE[257], 6);
  EXPECT_EQ(ROTATION_SINE[319], 255);
  // Starts at 257 because entry 256 is -1 where entry 0 is 0.
  for (size_t i = 257; i < 320; ++i) EXPECT_EQ(ROTATION_SINE[i], ROTATION_SINE[i - 256]) << i;
}

TEST(FixedMul, FloorsTheProduct) {
  EXPECT_EQ(show::fixed_mul(-1, 1), -1);
  EXPECT_EQ(show::fixed_mul(1, 1), 0);
  EXPECT_EQ(show::fixed_mul(126, -20), -10);
  // 256 is one in 8.8, so multiplying by it must return q unchanged over the 16-bit range,
  // negative values included.
  for (int q = -32768; q <= 32767; q += 7) {
    EXPECT_EQ(show::fixed_mul(256, static_cast<int16_t>(q)), q);
  }
}

TEST(RotatePair, UsesSineThenCosineAndFloorsEachProduct) {
  // Angle 0: (p, q) becomes (q, -p).
  EXPECT_EQ(show::rotate_pair(10, 20, 0).p, 20);
  EXPECT_EQ(show::rotate_pair(10, 20, 0).q, -10);
  // Angle 192: the cosine entry is -1, not 0.
  const show::RotatedPair r = show::rotate_pair(100, 50, 192);
  EXPECT_EQ(r.p, -101);
  EXPECT_EQ(r.q, -49);
  // Only the low 8 bits of the angle count.
  EXPECT_EQ(show::rotate_pair(100, 50, 192 + 256).p, -101);
  EXPECT_EQ(show::rotate_pair(100, 50, 0xFFC0).q, -49);
}

class TransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    show::object_scene_state = {};
    show::current_object = {};
  }
  void TearDown() override {
    show::object_scene_state = {};
    show::current_object = {};
  }
};

// The vertex lists y before x, so y = 10, x = 20, z = 30. At angle 0 a rotation turns (p, q) into
// (q, -p), and three of them give (30, -20, 10). The divisor is 640 + 0 + 10 = 650. Then 30 * 126
// / 256 floors to 14 and -20 * 126 / 256 to -10.
TEST_F(TransformTest, WorkedVertexAtAnglesZeroAndDistanceZero) {
  const show::ObjectVertex vertex{10, 20, 30};
  show::current_object = {nullptr, &vertex, 0, 1};
  show::transform_vertices();
  const show::ProjectedVertex& p = show::projected_vertices[0];
  // Rotated to (30, -20, 10); factor 81920 / 650 = 126.
  EXPECT_EQ(p.y, 14);
  EXPECT_EQ(p.x, -10);
  EXPECT_EQ(p.z, 10);
}

TEST_F(TransformTest, ProjectionScalesByDistance) {
  struct Case {
    int16_t distance;
    int16_t z;
    int16_t in;
    int16_t out;
  };
  // The factor is 81920 / (640 + distance + z), truncated. An input of 256 returns the factor
  // itself; the last case has 81920 / 670 = 122, and -20 * 122 / 256 = -9.53 floors to -10.
  const Case cases[] = {
      {0, 0, 256, 128},      // half size at depth 0
      {0, -188, 256, 181},   // the nearest corner: factor 181
      {20000, 0, 256, 3},    // far away: factor 3
      {20000, 184, 256, 3},  // 81920 / 20824
      {0, 30, -20, -10},     // floors toward minus infinity
  };
  for (const Case& c : cases) {
    show::object_scene_state.distance = c.distance;
    const show::ProjectedVertex p = show::project_vertex(c.in, c.in, c.z);
    EXPECT_EQ(p.y, c.out) << c.distance << " " << c.z;
    EXPECT_EQ(p.x, c.out);
    EXPECT_EQ(p.z, c.z);
  }
}

TEST_F(TransformTest, RotatesInTheOrderYxThenYzThenXz) {
  const show::ObjectVertex vertices[] = {{10, 20, 30}, {-50, 70, 5}};
  show::current_object = {nullptr, vertices, 0, 2};
  // Three different angles, so that a rotation using the wrong one changes the result.
  show::object_scene_state.angle_a = 17;
  show::object_scene_state.angle_b = 34;
  show::object_scene_state.angle_c = 51;
  show::object_scene_state.distance = 400;
  show::transform_vertices();
  for (int i = 0; i < 2; ++i) {
    const show::ObjectVertex& v = vertices[i];
    // The expected values are built from rotate_pair and project_vertex, which have their own
    // tests, so this one pins down the order and which results feed the next rotation.
    const show::RotatedPair yx = show::rotate_pair(v.y, v.x, 17);
    const show::RotatedPair yz = show::rotate_pair(yx.p, v.z, 34);
    const show::RotatedPair xz = show::rotate_pair(yx.q, yz.q, 51);
    const show::ProjectedVertex expected = show::project_vertex(yz.p, xz.p, xz.q);
    EXPECT_EQ(show::projected_vertices[i].y, expected.y);
    EXPECT_EQ(show::projected_vertices[i].x, expected.x);
    EXPECT_EQ(show::projected_vertices[i].z, xz.q);
  }
}

}  // namespace
