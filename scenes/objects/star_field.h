#pragma once
// The star field behind the objects: 200 stars on fixed lines of sight that come one depth
// step nearer every frame. All perspective is worked out once into two tables indexed by depth
// step and lane, so that a frame costs two lookups a star.

#include <array>
#include <cstdint>

namespace show {

inline constexpr uint16_t STAR_COUNT = 200;
inline constexpr uint16_t STAR_LANES = 128;
inline constexpr uint16_t STAR_DEPTH_STEPS = 100;
inline constexpr uint16_t RANDOM_MULTIPLIER = 3133;     // 0C3Dh
inline constexpr int16_t STAR_LAST_ROW_OFFSET = 19120;  // row 239

using StarTable = std::array<std::array<int16_t, STAR_LANES>, STAR_DEPTH_STEPS>;
// Screen column of x lane i at depth step d, entry [d][i].
extern StarTable STAR_COLUMNS;
// Byte offset (row x 80) of the screen row of y lane i at depth step d, entry [d][i].
extern StarTable STAR_ROW_OFFSETS;

struct StarField {
  std::array<uint16_t, STAR_COUNT> x_lane{};
  std::array<uint16_t, STAR_COUNT> y_lane{};
  std::array<int16_t, STAR_COUNT> depth_step{};  // 0 nearest, 99 farthest
  uint16_t random_seed = 0xF6DC;
};
extern StarField star_field;

// A number from 0 to n - 1.
uint16_t random_below(uint16_t n);
// Fills both tables and gives every star random lanes and a random depth step.
void build_star_tables();
// Moves every star one step nearer, then draws those on screen into the hidden page.
void draw_stars();
void plot_star(uint16_t column, uint16_t row_offset, uint8_t colour);

}  // namespace show
