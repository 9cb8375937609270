// The object scene's own routines: which faces are drawn, the depth sort, the corner shades
// and the palette.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "scenes/objects/object_scene.h"

namespace {

using show::ObjectFace;
using show::ShadedPolygon;

// Checks the object scene's face test, depth sort, corner shades and palette by calling them
// directly, without setting a video mode. Corners are given as row, then column; their shade is 0
// because the visibility tests look at position alone. The sort tests work through two globals,
// current_object and face_keys: both have to be filled before sort_faces_by_depth runs, and the
// sorted keys are read back from face_keys afterwards. The shade and palette tests compare single
// results with fixed values.
ShadedPolygon triangle(int a0, int b0, int a1, int b1, int a2, int b2) {
  ShadedPolygon p;
  p.count = 3;
  p.vertices[0] = {static_cast<int16_t>(a0), static_cast<int16_t>(b0), 0};
  p.vertices[1] = {static_cast<int16_t>(a1), static_cast<int16_t>(b1), 0};
  p.vertices[2] = {static_cast<int16_t>(a2), static_cast<int16_t>(b2), 0};
  return p;
}

TEST(FaceVisible, DrawsTheFacesThatTurnTowardTheViewer) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> row(0, 239), column(0, 318);
  int checked = 0;
  for (int i = 0; i < 20000; ++i) {
    const int a0 = row(random), b0 = column(random), a1 = row(random), b1 = column(random);
    const int a2 = row(random), b2 = column(random);
    // Divided by a1 - a0, this is the number of columns between corner 2 and the line through
    // corners 0 and 1. The skip below therefore drops corners within one column of that line.
    const long turn = long(a1 - a0) * (b2 - b0) - long(b1 - b0) * (a2 - a0);
    // Within a column of the line through corners 0 and 1 the truncations decide; and the
    // test works in 16 bits, so the line's column at row a2 must fit in them.
    if (a0 == a1 || std::abs(turn) <= std::abs(a1 - a0)) continue;
    // A nearly level line leaves the 16-bit range quickly: from (0, 0) through (1, 318) it is at
    // column 239 * 318 = 76002 in row 239.
    const double line_column = b0 + double(a2 - a0) * (b1 - b0) / (a1 - a0);
    if (std::abs(line_column) > 32000) continue;
    ++checked;
    EXPECT_EQ(show::face_visible(triangle(a0, b0, a1, b1, a2, b2)), turn < 0)
        << a0 << "," << b0 << " " << a1 << "," << b1 << " " << a2 << "," << b2;
  }
  // Guards against the skips emptying the test: more than half of the 20000 triangles must reach
  // the comparison.
  EXPECT_GT(checked, 10000);
}

// With a0 == a1 there is no slope to divide by, so two comparisons stand in for it. They agree
// with the sign of the turn: the first triangle has 0 * 10 - 30 * 30 = -900 and is visible, the
// third has +900 and is not.
TEST(FaceVisible, CornersZeroAndOneInOneRow) {
  // Exactly one of b1 >= b0 and a1 >= a2.
  EXPECT_TRUE(show::face_visible(triangle(50, 10, 50, 40, 80, 20)));   // b1 >= b0 only
  EXPECT_TRUE(show::face_visible(triangle(50, 40, 50, 10, 20, 20)));   // a1 >= a2 only
  EXPECT_FALSE(show::face_visible(triangle(50, 10, 50, 40, 20, 20)));  // both
  EXPECT_FALSE(show::face_visible(triangle(50, 40, 50, 10, 80, 20)));  // neither
}

// Here a1 >= a2 holds by equality, so the face is visible exactly when b1 >= b0 fails. Equal
// columns (50 and 50) satisfy b1 >= b0 and hide the face.
TEST(FaceVisible, AllThreeCornersInOneRowIsVisibleWhenCornerOneIsLeftOfCornerZero) {
  EXPECT_TRUE(show::face_visible(triangle(100, 50, 100, 40, 100, 200)));
  EXPECT_TRUE(show::face_visible(triangle(100, 50, 100, 49, 100, 0)));
  EXPECT_FALSE(show::face_visible(triangle(100, 50, 100, 50, 100, 10)));
  EXPECT_FALSE(show::face_visible(triangle(100, 50, 100, 60, 100, 10)));
}

// Both triangles lie on the line where column equals row. Exchanging corners 0 and 1 is enough to
// flip the answer.
TEST(FaceVisible, CornerTwoOnTheLineOfCornersZeroAndOne) {
  // Collinear corners: the slope's truncation decides, not the turn (which is 0).
  EXPECT_FALSE(show::face_visible(triangle(10, 10, 20, 20, 30, 30)));
  EXPECT_TRUE(show::face_visible(triangle(20, 20, 10, 10, 30, 30)));
}

// current_object points into faces_ after a sort, so it is cleared around each test and no pointer
// outlives the fixture's vector.
class DepthSort : public ::testing::Test {
 protected:
  void SetUp() override { show::current_object = {}; }
  void TearDown() override { show::current_object = {}; }

  // Faces numbered by their first corner; returns the numbers in sorted order.
  std::vector<int> sort(const std::vector<int16_t>& keys) {
    faces_.clear();
    for (size_t i = 0; i < keys.size(); ++i) {
      faces_.push_back({{static_cast<uint16_t>(i), 0, 0}});
      show::face_keys[i] = keys[i];
    }
    // The pointer is taken after the last push_back, since a growing vector may move its elements.
    // The vertices are null: the sort gets its depths from face_keys.
    show::current_object = {faces_.data(), nullptr, static_cast<uint16_t>(keys.size()), 0};
    show::sort_faces_by_depth();
    std::vector<int> order;
    for (const ObjectFace& f : faces_) order.push_back(f.corners[0]);
    return order;
  }

  std::vector<ObjectFace> faces_;
};

TEST_F(DepthSort, FarthestFirstAndEqualKeysKeepTheirOrder) {
  EXPECT_EQ(sort({5, 9, 5, -3, 9, 5}), (std::vector<int>{1, 4, 0, 2, 5, 3}));
  const int16_t sorted_keys[] = {9, 9, 5, 5, 5, -3};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(show::face_keys[i], sorted_keys[i]);
  // Compared unsigned, -32768 would be 8000h, above 7FFFh, and the order would come out as {0, 1}.
  EXPECT_EQ(sort({-32768, 32767}), (std::vector<int>{1, 0}));  // compared signed
  EXPECT_EQ(sort({7, 7, 7, 7}), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(sort({4}), (std::vector<int>{0}));
}

TEST_F(DepthSort, SortsAnyListIntoNonIncreasingKeys) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> key(-600, 600);
  for (int round = 0; round < 20; ++round) {
    std::vector<int16_t> keys(150);
    // Dividing by 8 leaves values from -75 to 75, so 150 keys contain many ties and the stability
    // check below has work to do.
    for (int16_t& k : keys) k = static_cast<int16_t>(key(random) / 8);
    const std::vector<int> order = sort(keys);
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
      const int16_t here = keys[order[i]], next = keys[order[i + 1]];
      EXPECT_GE(here, next);
      if (here == next) {
        EXPECT_LT(order[i], order[i + 1]);  // stable
      }
      // The keys must move together with their faces, so that entry i still belongs to face i
      // after the sort.
      EXPECT_EQ(show::face_keys[i], here);
    }
  }
}

// The expected values are (160 - z) / 2, floored and cut to the low byte: -188 gives 348 / 2 =
// 174, while 163 gives -3 / 2, floored to -2, which is 254.
TEST(CornerShade, NearerIsBrighterAndDeeperThanTheOriginWraps) {
  const std::pair<int16_t, int> cases[] = {{160, 0},   {159, 0},   {-188, 174}, {161, 255},
                                           {162, 255}, {163, 254}, {164, 254},  {184, 244},
                                           {0, 80},    {-1, 80},   {-2, 81}};
  for (const auto& [z, shade] : cases) {
    EXPECT_EQ(show::corner_shade(z) & 0xFF, shade) << z;
  }
}

TEST(ObjectPalette, PurplesForFacesAndABlueRampForStars) {
  const show::Palette& p = show::OBJECT_PALETTE;
  auto entry = [&p](int i) { return std::array<int, 3>{p[3 * i], p[3 * i + 1], p[3 * i + 2]}; };
  EXPECT_EQ(entry(0), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(entry(1), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(entry(2), (std::array<int, 3>{1, 0, 0}));
  EXPECT_EQ(entry(4), (std::array<int, 3>{1, 0, 1}));
  EXPECT_EQ(entry(174), (std::array<int, 3>{58, 0, 29}));
  EXPECT_EQ(entry(190), (std::array<int, 3>{63, 0, 32}));
  EXPECT_EQ(entry(191), (std::array<int, 3>{64, 0, 32}));  // the DAC keeps six bits of it
  EXPECT_EQ(entry(192), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(entry(206), (std::array<int, 3>{0, 0, 14}));
  EXPECT_EQ(entry(255), (std::array<int, 3>{0, 0, 63}));
}

}  // namespace
