// The star field: its tables, its generator and how the stars move and are drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/objects/star_field.h"
#include "tests/objects/scene_fixture.h"

namespace {

using show::STAR_COLUMNS;
using show::star_field;
using show::STAR_ROW_OFFSETS;

// Checks the star tables, the random generator and the drawing of the 200 stars. build_star_tables
// fills the column and row-offset tables, indexed by depth step and lane, and places the stars
// with the generator, whose seed is part of star_field; resetting that record first makes the
// placement repeatable. draw_stars then moves the stars a step nearer and plots those on screen
// into the hidden page. Rows are held as byte offsets, so the last one on screen is 239 * 80 =
// 19120.
bool on_screen(int column, int row_offset) {
  return column >= 0 && column <= 319 && row_offset >= 0 && row_offset <= 19120;
}

class StarTables : public ::testing::Test {
 protected:
  void SetUp() override {
    star_field = {};
    show::build_star_tables();
  }
  void TearDown() override { star_field = {}; }
};

// At step 0 neighbouring lanes are 100 pixels apart around lane 64 at the centre (160, 120). Lane
// 66 would already be at column 360 and lane 62 at -40.
TEST_F(StarTables, AtDepthStepZeroOnlyThreeLanesAreOnScreen) {
  for (int lane = 0; lane < 128; ++lane) {
    const int column = STAR_COLUMNS[0][lane];
    const int row_offset = STAR_ROW_OFFSETS[0][lane];
    const bool middle = lane >= 63 && lane <= 65;
    EXPECT_EQ(column >= 0 && column <= 319, middle) << lane;
    EXPECT_EQ(row_offset >= 0 && row_offset <= 19120, middle) << lane;
  }
  EXPECT_EQ(STAR_COLUMNS[0][63], 60);
  EXPECT_EQ(STAR_COLUMNS[0][64], 160);
  EXPECT_EQ(STAR_COLUMNS[0][65], 260);
  EXPECT_EQ(STAR_ROW_OFFSETS[0][63], 20 * 80);
  EXPECT_EQ(STAR_ROW_OFFSETS[0][64], 120 * 80);
  EXPECT_EQ(STAR_ROW_OFFSETS[0][65], 220 * 80);
}

// The 128 lanes now cover 162 columns, about 1.27 apart. The low side reaches 81 from the centre
// and the high side 80, in rows as in columns.
TEST_F(StarTables, AtTheFarthestStepTheLanesSpanTheMiddleOfTheScreen) {
  const auto [min_column, max_column] =
      std::minmax_element(STAR_COLUMNS[99].begin(), STAR_COLUMNS[99].end());
  const auto [min_row, max_row] =
      std::minmax_element(STAR_ROW_OFFSETS[99].begin(), STAR_ROW_OFFSETS[99].end());
  EXPECT_EQ(*min_column, 79);
  EXPECT_EQ(*max_column, 240);
  EXPECT_EQ(*min_row, 39 * 80);
  EXPECT_EQ(*max_row, 200 * 80);
}

// Both held values still fail the 0 to 19120 range, so those stars stay off screen. Row 6420 times
// 80 would be 513600, far more than 16 bits hold. Columns are left as computed.
TEST_F(StarTables, RowsFarOffScreenAreHeldAtTheClampValues) {
  EXPECT_EQ(STAR_ROW_OFFSETS[0][0], -80);         // row -6280 held at -1
  EXPECT_EQ(STAR_ROW_OFFSETS[0][127], 300 * 80);  // row 6420 held at 300
  EXPECT_EQ(STAR_COLUMNS[0][0], -6240);
}

// A star takes three numbers in a row: x lane below 128, y lane below 128, depth step below 100.
// Changing that order, or drawing another number in between, changes the whole field.
TEST_F(StarTables, StarsStartFromTheGeneratorInOrder) {
  EXPECT_EQ(star_field.x_lane[0], 17);
  EXPECT_EQ(star_field.y_lane[0], 33);
  EXPECT_EQ(star_field.depth_step[0], 95);
  EXPECT_EQ(star_field.x_lane[1], 83);
  EXPECT_EQ(star_field.y_lane[1], 32);
  EXPECT_EQ(star_field.depth_step[1], 35);
  for (int s = 0; s < 200; ++s) {
    EXPECT_LT(star_field.x_lane[s], 128);
    EXPECT_LT(star_field.y_lane[s], 128);
    EXPECT_GE(star_field.depth_step[s], 0);
    EXPECT_LT(star_field.depth_step[s], 100);
  }
}

TEST(RandomBelow, TakesTheHighWordOfSeedTimesBound) {
  star_field = {};
  // The seed is stepped before it is used: F6DCh * 3133 leaves 8812 in 16 bits, and 8812 * 128 =
  // 1127936 has the high word 17. The old seed would have given 123.
  EXPECT_EQ(show::random_below(128), 17);
  EXPECT_EQ(star_field.random_seed, static_cast<uint16_t>(0xF6DC * 3133));
  EXPECT_EQ(show::random_below(1), 0);
  // The seed is below 65536, so the high word of the product stays below the bound, even for the
  // largest one tried here.
  EXPECT_LT(show::random_below(0xFFFF), 0xFFFF);
  star_field = {};
}

class StarDrawing : public objects_test::SceneMachine {};

TEST_F(StarDrawing, EveryStarComesOneStepNearerEachFrameAndWrapsToTheFarthest) {
  show::build_star_tables();
  // A copy, taken before draw_stars changes the steps in place.
  const auto placed = star_field.depth_step;
  show::object_scene_state.hidden_page = 0;
  show::draw_stars();
  for (int s = 0; s < 200; ++s) {
    EXPECT_EQ(star_field.depth_step[s], placed[s] == 0 ? 99 : placed[s] - 1) << s;
  }
}

TEST_F(StarDrawing, DrawsTheStarsOnScreenIntoTheHiddenPageWithDepthColours) {
  show::build_star_tables();
  fill_memory(0);
  show::object_scene_state.hidden_page = 0x7D00;
  show::draw_stars();
  int plotted = 0;
  for (int s = 0; s < 200; ++s) {
    // draw_stars steps a star before plotting it, so the step found here afterwards is the one it
    // was drawn at.
    const int d = star_field.depth_step[s];
    const int column = STAR_COLUMNS[d][star_field.x_lane[s]];
    const int row_offset = STAR_ROW_OFFSETS[d][star_field.y_lane[s]];
    if (!on_screen(column, row_offset)) continue;
    ++plotted;
    // A later star may sit on the same pixel; the colour is that of one of them at its depth.
    EXPECT_GE(pixel(0x7D00, row_offset / 80, column), 206);
  }
  EXPECT_GT(plotted, 20);
  // Nothing reaches the shown page, and no pixel outside the stars' colours is set.
  int lit = 0;
  for (int row = 0; row < 240; ++row) {
    for (int column = 0; column < 320; ++column) {
      EXPECT_EQ(pixel(0, row, column), 0);
      const uint8_t p = pixel(0x7D00, row, column);
      if (p == 0) continue;
      ++lit;
      EXPECT_GE(p, 206);
    }
  }
  // Stars may share a pixel, so there can be fewer lit pixels than stars on screen, but more would
  // mean a stray write.
  EXPECT_LE(lit, plotted);
}

// Column 163 is in plane 163 & 3 = 3, mask 08h. Column 162 has the same byte address in plane 2,
// so it stays 0 only if the mask was set.
TEST_F(StarDrawing, PlotStarSelectsThePlaneOfItsColumn) {
  fill_memory(0);
  show::object_scene_state.hidden_page = 0x7D00;
  fresh.record();
  show::plot_star(163, 50 * 80, 255);
  const auto writes = testing_support::register_writes(fresh.log());
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], (testing_support::RegisterWrite{'S', 0x02, 0x08}));
  EXPECT_EQ(pixel(0x7D00, 50, 163), 255);
  EXPECT_EQ(pixel(0x7D00, 50, 162), 0);
}

}  // namespace
