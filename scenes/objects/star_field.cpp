#include "scenes/objects/star_field.h"

#include "platform/platform.h"
#include "scenes/objects/object_scene.h"

namespace show {

StarTable STAR_COLUMNS{};
StarTable STAR_ROW_OFFSETS{};
StarField star_field;

namespace {

// Lanes from -6400 to 6300 in steps of 100, depth steps 250 apart, the eye 320 in front of
// depth 0 and a screen scale of 320.
int32_t project_lane(uint16_t lane, uint16_t depth_step) {
  const int32_t world = -6400 + 100 * int32_t{lane};
  const int32_t depth = 250 * int32_t{depth_step};
  return world * 320 / (depth + 320);
}

constexpr int32_t kCentreColumn = 160;
constexpr int32_t kCentreRow = 120;
// Far outside the visible rows, but near enough that row x 80 stays within 16 bits.
constexpr int32_t kLowestRow = 300;
constexpr int32_t kHighestRow = -1;
constexpr uint16_t kBytesPerRow = 80;

// Work of one star in instructions as the DOS build runs it (see cpu_work): its depth step,
// the two table loads and the tests; a drawn star's address and mask besides.
constexpr uint32_t kStarWork = 30;
constexpr uint32_t kPlotWork = 26;

}  // namespace

uint16_t random_below(uint16_t n) {
  star_field.random_seed = static_cast<uint16_t>(star_field.random_seed * RANDOM_MULTIPLIER);
  return static_cast<uint16_t>((uint32_t{star_field.random_seed} * n) >> 16);
}

void build_star_tables() {
  for (uint16_t d = 0; d < STAR_DEPTH_STEPS; ++d) {
    for (uint16_t i = 0; i < STAR_LANES; ++i) {
      STAR_COLUMNS[d][i] = static_cast<int16_t>(project_lane(i, d) + kCentreColumn);
    }
  }
  for (uint16_t d = 0; d < STAR_DEPTH_STEPS; ++d) {
    for (uint16_t i = 0; i < STAR_LANES; ++i) {
      int32_t row = project_lane(i, d) + kCentreRow;
      if (row > kLowestRow) row = kLowestRow;
      if (row < kHighestRow) row = kHighestRow;
      STAR_ROW_OFFSETS[d][i] = static_cast<int16_t>(row * kBytesPerRow);
    }
  }
  for (uint16_t s = 0; s < STAR_COUNT; ++s) {
    star_field.x_lane[s] = random_below(STAR_LANES);
    star_field.y_lane[s] = random_below(STAR_LANES);
    star_field.depth_step[s] = static_cast<int16_t>(random_below(STAR_DEPTH_STEPS));
  }
}

void draw_stars() {
  platform::cpu_work(kStarWork * STAR_COUNT);
  for (int16_t& d : star_field.depth_step) {
    if (--d < 0) d = STAR_DEPTH_STEPS - 1;
  }
  for (uint16_t s = 0; s < STAR_COUNT; ++s) {
    const int16_t d = star_field.depth_step[s];
    const int16_t column = STAR_COLUMNS[d][star_field.x_lane[s]];
    const int16_t row_offset = STAR_ROW_OFFSETS[d][star_field.y_lane[s]];
    if (column >= 0 && column <= 319 && row_offset >= 0 && row_offset <= STAR_LAST_ROW_OFFSET) {
      plot_star(static_cast<uint16_t>(column), static_cast<uint16_t>(row_offset),
                static_cast<uint8_t>(255 - d / 2));
    }
  }
}

void plot_star(uint16_t column, uint16_t row_offset, uint8_t colour) {
  platform::cpu_work(kPlotWork);
  platform::set_map_mask(static_cast<uint8_t>(1u << (column & 3)));
  platform::video_write8(
      static_cast<uint16_t>(object_scene_state.hidden_page + row_offset + (column >> 2)), colour);
}

}  // namespace show
