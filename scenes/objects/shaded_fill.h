#pragma once
// The Gouraud filler: convex polygons with interpolated palette indices, drawn into a page of
// the unchained 320 x 240 mode column by column. Each vertical span lies in one plane, so one
// map-mask write serves it whole.
//
// The edges are walked from left to right, one step a column. The first edge to reach a
// column parks its row and shade in the crossing tables; the second draws the span between
// the two and empties the entry again.

#include <array>
#include <cstddef>
#include <cstdint>

#include "show_base/shared.h"

namespace show {

struct PolygonVertex {
  int16_t row;     // 0 = top
  int16_t column;  // 0 = left
  uint16_t shade;  // palette index in the low 8 bits
};

inline constexpr size_t MAX_POLYGON_VERTICES = 16;

struct ShadedPolygon {
  uint16_t count = 0;  // at least 1; the object scene always gives 3
  uint16_t reserved = 0;
  std::array<PolygonVertex, MAX_POLYGON_VERTICES> vertices{};
};

inline constexpr size_t FILL_ROWS = 240;
inline constexpr int16_t FILL_COLUMN_LIMIT = 319;
inline constexpr int16_t NO_CROSSING = -1;  // FFFFh

// Byte offset of each row within a page: row x 80.
extern std::array<uint16_t, FILL_ROWS> ROW_OFFSETS;

// Between polygons every row entry is NO_CROSSING.
struct CrossingTables {
  std::array<int16_t, FILL_COLUMN_LIMIT> first_crossing_row = [] {
    std::array<int16_t, FILL_COLUMN_LIMIT> rows{};
    rows.fill(NO_CROSSING);
    return rows;
  }();
  // The first edge's 8.8 shade accumulator; only its high byte is read back.
  std::array<uint16_t, FILL_COLUMN_LIMIT> first_crossing_shade{};
};
extern CrossingTables crossing_tables;

void build_row_offsets();
// Corners must lie within rows 0 to 239 and columns 0 to 318; columns from 319 on are cut off.
// Parts above, below or left of the screen are left out.
void fill_shaded_polygon(const ShadedPolygon& polygon, DisplayPage page);
// The span of column c from row r1 down to, not including, row r2 (either way round), its
// colour stepped from s1 toward s2.
void draw_shaded_column(int16_t c, int16_t r1, int16_t r2, uint8_t s1, uint8_t s2,
                        DisplayPage page);

}  // namespace show
