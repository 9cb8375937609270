#include "scenes/objects/shaded_fill.h"

#include <algorithm>
#include <utility>

#include "platform/platform.h"

namespace show {

std::array<uint16_t, FILL_ROWS> ROW_OFFSETS{};
CrossingTables crossing_tables;

namespace {

constexpr uint16_t kBytesPerRow = 80;

// Work of the filler in instructions as the DOS build runs it (see cpu_work): an edge's set-up
// with its shade division (the row slope's 64-bit division comes on top); one walked column,
// parked or drawn; a span's set-up with its division; one pixel of the span loop besides its
// store.
constexpr uint32_t kEdgeWork = 60;
constexpr uint32_t kColumnWork = 31;
constexpr uint32_t kSpanWork = 80;
constexpr uint32_t kSpanPixelWork = 8;

// An 8-bit shade difference read as signed, over `steps`, as an 8.8 step.
int16_t shade_step(uint8_t from, uint8_t to, int16_t steps) {
  const auto difference = static_cast<int8_t>(static_cast<uint8_t>(to - from));
  return static_cast<int16_t>(difference * 256 / steps);
}

// One edge from its left end: each column it crosses either parks the crossing or, as the
// column's second crossing, draws the span. The shade accumulator starts with the low byte of
// the start column as its fraction, which the spans' colours keep.
void walk_edge(PolygonVertex start, PolygonVertex far, DisplayPage page) {
  if (start.column > far.column) std::swap(start, far);
  const auto columns = static_cast<int16_t>(far.column - start.column);
  if (columns == 0) return;
  const auto rows = static_cast<int16_t>(far.row - start.row);
  const auto row_slope = static_cast<int32_t>(int64_t{rows} * 65536 / columns);
  const int16_t step =
      shade_step(static_cast<uint8_t>(start.shade), static_cast<uint8_t>(far.shade), columns);
  const int16_t last = std::min(far.column, FILL_COLUMN_LIMIT);
  platform::cpu_work(kEdgeWork + LONG_DIVISION_WORK +
                     (last > start.column ? kColumnWork * uint32_t(last - start.column) : 0));

  uint32_t row = static_cast<uint32_t>(static_cast<uint16_t>(start.row)) << 16;
  auto shade = static_cast<uint16_t>(((start.shade & 0xFF) << 8) | (start.column & 0xFF));
  for (int16_t c = start.column; c < last; ++c) {
    if (c >= 0) {
      int16_t& parked_row = crossing_tables.first_crossing_row[c];
      uint16_t& parked_shade = crossing_tables.first_crossing_shade[c];
      const auto here = static_cast<int16_t>(row >> 16);
      if (parked_row == NO_CROSSING) {
        parked_row = here;
        parked_shade = shade;
      } else {
        draw_shaded_column(c, parked_row, here, static_cast<uint8_t>(parked_shade >> 8),
                           static_cast<uint8_t>(shade >> 8), page);
        parked_row = NO_CROSSING;
      }
    }
    shade = static_cast<uint16_t>(shade + step);
    row += static_cast<uint32_t>(row_slope);
  }
}

}  // namespace

void build_row_offsets() {
  for (uint16_t i = 0; i < FILL_ROWS; ++i) ROW_OFFSETS[i] = static_cast<uint16_t>(i * kBytesPerRow);
}

void fill_shaded_polygon(const ShadedPolygon& polygon, DisplayPage page) {
  // Edges (0, n-1), (n-1, n-2), ..., (1, 0): each of the closed outline once.
  const PolygonVertex* current = &polygon.vertices[0];
  for (uint16_t k = polygon.count; k >= 1; --k) {
    const PolygonVertex* previous = current;
    current = &polygon.vertices[k - 1];
    walk_edge(*current, *previous, page);
  }
}

void draw_shaded_column(int16_t c, int16_t r1, int16_t r2, uint8_t s1, uint8_t s2,
                        DisplayPage page) {
  if (r1 > r2) {
    std::swap(r1, r2);
    std::swap(s1, s2);
  }
  const auto count = static_cast<int16_t>(r2 - r1);
  if (count <= 0) return;
  const int16_t step = shade_step(s1, s2, count);
  auto colour = static_cast<uint16_t>(s1 << 8);
  // Rows off the screen are stepped over, not drawn.
  if (r1 < 0) {
    colour = static_cast<uint16_t>(colour + step * -r1);
    r1 = 0;
  }
  r2 = std::min<int16_t>(r2, FILL_ROWS);
  if (r1 >= r2) return;

  platform::cpu_work(kSpanWork + kSpanPixelWork * uint32_t(r2 - r1));
  platform::set_map_mask(static_cast<uint8_t>(1u << (c & 3)));
  auto address = static_cast<uint16_t>(page + ROW_OFFSETS[r1] + (c >> 2));
  auto put = [&] {
    platform::video_write8(address, static_cast<uint8_t>(colour >> 8));
    colour = static_cast<uint16_t>(colour + step);
    address = static_cast<uint16_t>(address + kBytesPerRow);
  };
  // One pixel for an odd count, then two when bit 1 is set, then four a pass.
  int remaining = r2 - r1;
  if (remaining & 1) put();
  if (remaining & 2) put(), put();
  for (remaining >>= 2; remaining > 0; --remaining) put(), put(), put(), put();
}

}  // namespace show
