/*
 * Scales a frame in two steps: plan() works out the column table and row runs once per pair of
 * sizes, then scale() walks the source rows and writes each one's run of destination rows. A copy
 * of the last source pixels tells which rows can be skipped. All buffers are members, so frames of
 * the same size need no new allocation.
 */
#include "host/window/whole_pixel_scaler.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace host {

namespace {

// Destination i of `count` shows source i * source_count / count.
uint32_t source_of(int i, int source_count, int count) {
  // The product is taken in 64 bits so it cannot overflow. From 320 to 960, destinations 0 to 2
  // show source 0 and 959 shows 319.
  return static_cast<uint32_t>(static_cast<int64_t>(i) * source_count / count);
}

}  // namespace

bool WholePixelScaler::plan(int source_width, int source_height, int width, int height) {
  const int wanted[4] = {source_width, source_height, width, height};
  if (std::memcmp(wanted, planned_, sizeof wanted) == 0) return true;
  source_column_.resize(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) source_column_[x] = source_of(x, source_width, width);
  row_runs_.assign(static_cast<size_t>(source_height), 0);
  // The runs add up to the height. 200 rows into 720 give runs of 4, 4, 3 and so on; when
  // shrinking, some stay 0.
  for (int y = 0; y < height; ++y) ++row_runs_[source_of(y, source_height, height)];
  converted_.resize(static_cast<size_t>(source_width));
  row_.resize(static_cast<size_t>(width));
  previous_.resize(static_cast<size_t>(source_width) * source_height * 3);
  std::memcpy(planned_, wanted, sizeof wanted);
  return false;
}

void WholePixelScaler::scale_row(const uint8_t* source, int source_width, uint32_t* row, int width,
                                 const PixelLayout& layout) {
  uint32_t* converted = converted_.data();
  convert_row(source, source_width, layout, converted);
  // Reduces the ratio to lowest terms: 320 to 960 is 3 for 1, 320 to 1440 is 9 for 2. Ratios that
  // widen_row does not take go through the column table.
  const int common = std::gcd(width, source_width);
  if (widen_row(converted, source_width, width / common, source_width / common, row)) return;
  const uint32_t* columns = source_column_.data();
  for (int x = 0; x < width; ++x) row[x] = converted[columns[x]];
}

RowSpan WholePixelScaler::scale(const pc::Frame& frame, uint8_t* out, size_t pitch, int width,
                                int height, const PixelLayout& layout, bool whole) {
  RowSpan span;
  if (width <= 0 || height <= 0 || frame.width <= 0 || frame.height <= 0) return span;
  // After a change of size previous_ no longer matches what is on the canvas, so no row may be
  // skipped.
  if (!plan(frame.width, frame.height, width, height)) whole = true;
  const size_t source_pitch = static_cast<size_t>(frame.width) * 3;
  // Starts past the last row so that min() works; if nothing is written, end stays 0 and the span
  // is empty.
  span.first = height;
  int y = 0;
  const uint8_t* widened = nullptr;  // the source row that row_ holds
  for (int sy = 0; sy < frame.height; ++sy) {
    const int rows = row_runs_[static_cast<size_t>(sy)];
    const size_t offset = static_cast<size_t>(sy) * source_pitch;
    const uint8_t* source = frame.rgb + offset;
    uint8_t* seen = previous_.data() + offset;
    if (rows == 0 || (!whole && std::memcmp(source, seen, source_pitch) == 0)) {
      // Skipped rows still take up their place, or later rows would land too high.
      y += rows;
      continue;
    }
    std::memcpy(seen, source, source_pitch);
    // Double-scanned modes repeat each row: the row widened last serves again.
    if (!widened || std::memcmp(source, widened, source_pitch) != 0) {
      scale_row(source, frame.width, row_.data(), width, layout);
      widened = source;
    }
    store_rows(row_.data(), width, out + static_cast<size_t>(y) * pitch, pitch, rows);
    span.first = std::min(span.first, y);
    y += rows;
    // The span runs from the first to the last row written and may include unchanged rows between
    // them.
    span.end = y;
  }
  return span;
}

}  // namespace host
