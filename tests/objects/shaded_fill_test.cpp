// The Gouraud filler: fill convention, span colours, shade steps, the crossing tables.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <set>
#include <tuple>
#include <utility>

#include "scenes/objects/shaded_fill.h"
#include "tests/objects/scene_fixture.h"

namespace {

using show::PolygonVertex;
using show::ShadedPolygon;

// Checks the polygon filler and its single-column routine by reading back the pixels they leave in
// page 7D00h. A test floods video memory with a marker, fills a polygon and looks at which pixels
// changed and to what shade. Corners are row, column, shade. The filler works column by column and
// notes edge crossings in a table shared between calls, so many tests also check that the table is
// empty again afterwards.
constexpr uint16_t kPage = 0x7D00;
// drawn() takes a pixel with this value as not drawn, so a test that uses it must keep its shades
// away from 238.
constexpr uint8_t kUntouched = 0xEE;

// Counts up from the polygon's initial count, so it relies on a new ShadedPolygon starting with no
// corners.
ShadedPolygon polygon(std::initializer_list<PolygonVertex> corners) {
  ShadedPolygon p;
  for (const PolygonVertex& v : corners) p.vertices[p.count++] = v;
  return p;
}

// Looks at page kPage alone. A write that misses the page does not show up in drawn(), so a test
// that cares about stray writes has to scan the planes itself.
class ShadedFill : public objects_test::SceneMachine {
 protected:
  // The pixels of the page that are no longer kUntouched.
  std::set<std::pair<int, int>> drawn() {
    std::set<std::pair<int, int>> out;
    for (int row = 0; row < 240; ++row) {
      for (int column = 0; column < 320; ++column) {
        if (pixel(kPage, row, column) != kUntouched) out.insert({row, column});
      }
    }
    return out;
  }
};

// The slanted edges move half a row per column, from rows 10 and 40 at column 100 to row 25 at
// column 130. At column 129 they are at 24.5 and 25.5, cut to 24 and 25, and as the lower row is
// left out one pixel remains. Column 130, where they meet, stays empty.
TEST_F(ShadedFill, TriangleCoversLeftColumnToRightCornerExclusive) {
  fill_memory(kUntouched);
  show::fill_shaded_polygon(polygon({{10, 100, 50}, {40, 100, 50}, {25, 130, 50}}), kPage);
  for (int row = 0; row < 240; ++row) {
    EXPECT_EQ(pixel(kPage, row, 99), kUntouched);
    EXPECT_EQ(pixel(kPage, row, 130), kUntouched) << row;
    EXPECT_EQ(pixel(kPage, row, 100), row >= 10 && row < 40 ? 50 : kUntouched) << row;
  }
  EXPECT_EQ(pixel(kPage, 24, 129), 50);  // rows 24.5 to 25.5, truncated
  EXPECT_EQ(pixel(kPage, 25, 129), kUntouched);
  EXPECT_TRUE(crossings_empty());
}

TEST_F(ShadedFill, SpanColoursStepDownTheColumnAndStopAboveTheLowerRow) {
  // The same span given from the top and from the bottom, shades exchanged with the rows, must
  // give the same picture: row 20 has shade 10, row 29 has 19, and shade 20 at the lower row is
  // not drawn.
  for (const auto& [r1, r2, s1, s2] : {std::tuple{20, 30, 10, 20}, std::tuple{30, 20, 20, 10}}) {
    fill_memory(kUntouched);
    fresh.record();
    show::draw_shaded_column(5, static_cast<int16_t>(r1), static_cast<int16_t>(r2),
                             static_cast<uint8_t>(s1), static_cast<uint8_t>(s2), kPage);
    EXPECT_EQ(pixel(kPage, 19, 5), kUntouched);
    for (int row = 20; row < 30; ++row) EXPECT_EQ(pixel(kPage, row, 5), 10 + row - 20) << row;
    EXPECT_EQ(pixel(kPage, 30, 5), kUntouched);
    // One map-mask write selects plane 1 for the whole span; the other planes keep their bytes.
    const auto writes = testing_support::register_writes(fresh.log());
    ASSERT_EQ(writes.size(), 1u);
    // Column 5 is byte 1 of its row in plane 5 & 3 = 1, hence mask 1 << 1 = 02h.
    EXPECT_EQ(writes[0], (testing_support::RegisterWrite{'S', 0x02, 0x02}));
    for (int plane : {0, 2, 3}) {
      EXPECT_EQ(fresh.machine().vga().plane_byte(plane, kPage + 25 * 80 + 1), kUntouched);
    }
  }
}

// The difference 200 - 10 = 190 is taken as a signed byte, -66, so the shade falls about 6.6 a row
// and wraps below 0: 10, 3.4, then -3.2, which floors to -4 and shows as 252.
TEST_F(ShadedFill, ShadeDifferenceOf128OrMoreStepsDownward) {
  fill_memory(kUntouched);
  show::draw_shaded_column(7, 0, 10, 10, 200, kPage);
  const int expected[] = {10, 3, 252, 246, 239, 233, 226, 219, 213, 206};
  for (int row = 0; row < 10; ++row) EXPECT_EQ(pixel(kPage, row, 7), expected[row]) << row;
  EXPECT_EQ(pixel(kPage, 10, 7), kUntouched);
}

// A span whose two rows are equal must return before it selects a plane, which is why the register
// log is checked as well as the pixels.
TEST_F(ShadedFill, EmptySpansDrawNothing) {
  fill_memory(kUntouched);
  fresh.record();
  show::draw_shaded_column(9, 40, 40, 1, 2, kPage);
  EXPECT_TRUE(testing_support::register_writes(fresh.log()).empty());
  EXPECT_TRUE(drawn().empty());
}

TEST_F(ShadedFill, EdgeShadeKeepsTheStartColumnAsItsFraction) {
  // Both long edges run from column 200 (shade 50) to column 204 (shade 51), a step of a
  // quarter; the accumulator starts at 50 + 200/256, so the second column already shows 51.
  fill_memory(kUntouched);
  // Row 10 is the top of the span in all four columns, so these pixels show the upper edge's own
  // shade: 50.78, 51.03, 51.28 and 51.53 without their fractions.
  show::fill_shaded_polygon(polygon({{10, 200, 50}, {10, 204, 51}, {30, 200, 50}}), kPage);
  const int expected[] = {50, 51, 51, 51};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pixel(kPage, 10, 200 + i), expected[i]) << i;
  EXPECT_EQ(pixel(kPage, 10, 204), kUntouched);
}

// A two-corner polygon walks the same vertical edge down and back up. Neither pass moves to
// another column, so there is nothing to record or to pair.
TEST_F(ShadedFill, EdgeWithinOneColumnAddsNoCrossing) {
  fill_memory(kUntouched);
  show::fill_shaded_polygon(polygon({{10, 50, 1}, {90, 50, 9}}), kPage);
  EXPECT_TRUE(crossings_empty());
  EXPECT_TRUE(drawn().empty());
}

// The first triangle ends at corner column 318, which is exclusive, so 317 is its last column. The
// second runs on to column 330 and is cut after 318. The crossing check shows that the cut columns
// leave no entry behind.
TEST_F(ShadedFill, ColumnsFrom319OnAreCutOff) {
  fill_memory(kUntouched);
  show::fill_shaded_polygon(polygon({{100, 300, 9}, {120, 318, 9}, {140, 300, 9}}), kPage);
  show::fill_shaded_polygon(polygon({{10, 310, 9}, {30, 318, 9}, {20, 330, 9}}), kPage);
  EXPECT_TRUE(crossings_empty());
  for (const auto& [row, column] : drawn()) EXPECT_LT(column, 319);
  EXPECT_EQ(pixel(kPage, 120, 317), 9);
  EXPECT_EQ(pixel(kPage, 20, 318), 9);
}

TEST_F(ShadedFill, PartsOffTheTopLeftAndBottomAreLeftOut) {
  fill_memory(kUntouched);
  // At column 0 the span runs from just above the screen to about row 73, so it has to start at
  // row 0. At column 21 it runs from row 33 to 256 and has to stop after row 239.
  show::fill_shaded_polygon(polygon({{-20, -10, 9}, {100, 60, 9}, {260, 20, 9}}), kPage);
  EXPECT_TRUE(crossings_empty());
  EXPECT_EQ(pixel(kPage, 0, 0), 9);
  EXPECT_EQ(pixel(kPage, 239, 21), 9);
  // Nothing outside the page's 19200 bytes in any plane.
  for (int plane = 0; plane < 4; ++plane) {
    for (uint32_t offset = 0; offset < 65536; ++offset) {
      // A row of -1 would land 80 bytes before the page and row 240 right after it, so the whole
      // plane is scanned except the page itself.
      if (offset >= kPage && offset < kPage + 19200u) continue;
      ASSERT_EQ(fresh.machine().vga().plane_byte(plane, static_cast<uint16_t>(offset)), kUntouched)
          << plane << ":" << offset;
    }
  }
}

// Corners around a circle at rising angles form a convex quadrilateral in either turn.
std::array<PolygonVertex, 4> random_quadrilateral(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // With a radius of at most 35 the corners stay within rows 5 to 235 and columns 5 to 315, clear
  // of the clipping that the tests above cover.
  const double centre_row = 40 + 160 * unit(random), centre_column = 40 + 240 * unit(random);
  std::array<PolygonVertex, 4> q{};
  for (int k = 0; k < 4; ++k) {
    // Each corner gets its own quarter turn and keeps 18 degrees from its ends, so neighbouring
    // corners are at least 36 degrees apart.
    const double angle = (k + 0.2 + 0.6 * unit(random)) * 1.5707963;
    const double radius = 5 + 30 * unit(random);
    q[k] = {static_cast<int16_t>(std::lround(centre_row + radius * std::sin(angle))),
            static_cast<int16_t>(std::lround(centre_column + radius * std::cos(angle))),
            static_cast<uint16_t>(40 * k)};
  }
  return q;
}

// The two triangles share the diagonal between corners 0 and 2 but walk it in opposite directions.
// It must give the same rows both ways, or pixels along it would be missed or drawn twice.
// Coverage is compared, not shade.
TEST_F(ShadedFill, NeighbouringTrianglesMeetWithoutGapOrOverlap) {
  std::mt19937 random(7);
  for (int round = 0; round < 30; ++round) {
    const auto q = random_quadrilateral(random);
    fill_memory(kUntouched);
    show::fill_shaded_polygon(polygon({q[0], q[1], q[2], q[3]}), kPage);
    const auto whole = drawn();
    fill_memory(kUntouched);
    show::fill_shaded_polygon(polygon({q[0], q[1], q[2]}), kPage);
    const auto first = drawn();
    fill_memory(kUntouched);
    show::fill_shaded_polygon(polygon({q[2], q[3], q[0]}), kPage);
    const auto second = drawn();
    std::set<std::pair<int, int>> both(first.begin(), first.end());
    for (const auto& p : second) {
      EXPECT_FALSE(first.count(p)) << "overlap at " << p.first << "," << p.second;
      both.insert(p);
    }
    EXPECT_EQ(both, whole) << "round " << round;
    EXPECT_FALSE(whole.empty());
    EXPECT_TRUE(crossings_empty());
  }
}

// The polygons follow one another without a reset, so a crossing left by one would still be in the
// table for the next. Columns up to 330 bring the right-hand cut into play.
TEST_F(ShadedFill, CrossingTableIsEmptyAfterEveryPolygon) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> row(0, 239), column(0, 330), shade(0, 255);
  for (int i = 0; i < 300; ++i) {
    ShadedPolygon p;
    p.count = 3;
    for (int k = 0; k < 3; ++k) {
      p.vertices[k] = {static_cast<int16_t>(row(random)), static_cast<int16_t>(column(random)),
                       static_cast<uint16_t>(shade(random))};
    }
    show::fill_shaded_polygon(p, kPage);
    ASSERT_TRUE(crossings_empty()) << "polygon " << i;
  }
}

}  // namespace
