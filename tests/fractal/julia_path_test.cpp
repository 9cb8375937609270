// JULIA_PATH as the generator builds it from tools/julia_path/waypoints.txt.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/fractal.h"

namespace {

struct Point {
  int re;
  int im;
  bool operator==(const Point&) const = default;
};

// Each point takes four bytes, re then im, high byte first. The cast to int16_t restores the sign:
// FFh, FBh becomes -5.
Point point(size_t n) {
  const auto word = [](size_t at) {
    return static_cast<int16_t>((show::JULIA_PATH[at] << 8) | show::JULIA_PATH[at + 1]);
  };
  return {word(n * 4), word(n * 4 + 2)};
}

// A file that cannot be opened yields an empty list, so callers must check the count before
// indexing.
std::vector<Point> waypoints_and_end() {
  std::ifstream in(std::string(RETRACE_SOURCE_DIR) + "/tools/julia_path/waypoints.txt");
  std::vector<Point> points;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Point p{};
    fields >> p.re >> p.im;
    points.push_back(p);
  }
  return points;
}

// 970 points of 4 bytes fill 3880 bytes, and the two-byte end word follows.
TEST(JuliaPath, SizeAndEndWord) {
  EXPECT_EQ(show::JULIA_PATH.size(), 3882u);
  // Stored low byte first, unlike the points.
  EXPECT_EQ(show::JULIA_PATH[3880], 0x36);
  EXPECT_EQ(show::JULIA_PATH[3881], 0xF8);
}

TEST(JuliaPath, PointsTheScenePassesThrough) {
  const uint8_t first[4] = {0x00, 0x46, 0xFF, 0xFB};
  for (int b = 0; b < 4; ++b) EXPECT_EQ(show::JULIA_PATH[b], first[b]) << "byte " << b;
  EXPECT_EQ(point(0), (Point{70, -5}));
  EXPECT_EQ(point(2), (Point{73, -6}));
  EXPECT_EQ(point(968), (Point{-200, 482}));
  EXPECT_EQ(point(969), (Point{-183, 492}));
}

// Ten points make a leg, except that the last leg has its end point stored too: point 969 has s =
// (969 - 960) / 9 = 1 and lands on corner 97. The tolerance of one unit leaves room for rounding,
// while points that start a leg must match exactly.
TEST(JuliaPath, EveryPointLiesWithinOneUnitOfItsLeg) {
  const std::vector<Point> corners = waypoints_and_end();
  ASSERT_EQ(corners.size(), 98u);
  for (size_t n = 0; n < show::JULIA_PATH_POINTS; ++n) {
    const size_t leg = n < 960 ? n / 10 : 96;
    const double steps = n < 960 ? 10.0 : 9.0;
    const double s = static_cast<double>(n - leg * 10) / steps;
    const Point a = corners[leg];
    const Point b = corners[leg + 1];
    const Point p = point(n);
    EXPECT_LE(std::abs(p.re - (a.re + (b.re - a.re) * s)), 1.0) << "point " << n;
    EXPECT_LE(std::abs(p.im - (a.im + (b.im - a.im) * s)), 1.0) << "point " << n;
    if (n % 10 == 0) {
      EXPECT_EQ(p, a) << "waypoint " << leg;
    }
  }
}

// Because points are stored high byte first, the end test sees their bytes swapped, and an unlucky
// re value could stop the scene early. The stride of 8 meets the end word exactly, since 3880 =
// 485 * 8; an odd number of points would make it step past.
TEST(JuliaPath, OnlyTheEndWordReadsAsTableEnd) {
  // The scene tests the first word of every second point, low byte first, for the end.
  for (size_t at = 0; at < 3880; at += 8) {
    EXPECT_NE(show::JULIA_PATH[at] | (show::JULIA_PATH[at + 1] << 8), show::TABLE_END) << at;
  }
}

}  // namespace
