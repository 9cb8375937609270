// Lines: vertical and horizontal runs, and the others walked down from their upper end with
// a 16-bit accumulator whose carries make the minor steps.
#include <cstdlib>
#include <utility>

#include "modex/modex.h"
#include "modex/modex_draw.h"
#include "modex/modex_runs.h"
#include "platform/platform.h"

namespace show {

namespace {

// One store: a plain write, or a read of the byte (from the plane the read map selects) ORed
// with the colour and written back under the same map mask.
struct LineStore {
  uint8_t colour;
  bool combine;
  // Relies on the map mask the caller has set: each plane in it receives the same value.
  void operator()(uint16_t address) const {
    const uint8_t value =
        combine ? static_cast<uint8_t>(platform::video_read8(address) | colour) : colour;
    platform::video_write8(address, value);
  }
};

void horizontal(uint16_t x1, uint16_t x2, uint16_t y, const LineStore& store) {
  if (x1 > x2) std::swap(x1, x2);
  const RowRun run = row_run(x1, x2);
  const uint16_t page = modex_state.active_page_offset;
  if (run.single_byte()) {
    // With both ends in one byte, the planes common to the two edge masks are the run: x 5 to 6
    // gives 0Eh & 07h = 06h.
    platform::set_map_mask(run.left_mask & run.right_mask);
    store(modex_address(page, run.left_byte, y));
    return;
  }
  platform::set_map_mask(run.left_mask);
  store(modex_address(page, run.left_byte, y));
  // Adjacent edge bytes have nothing between them, so the full mask is set only when there are
  // middle bytes.
  if (run.right_byte - run.left_byte > 1) {
    platform::set_map_mask(0x0F);
    for (uint16_t b = run.left_byte + 1; b < run.right_byte; ++b) store(modex_address(page, b, y));
  }
  platform::set_map_mask(run.right_mask);
  store(modex_address(page, run.right_byte, y));
}

void vertical(uint16_t x, uint16_t y1, uint16_t y2, const LineStore& store) {
  if (y1 > y2) std::swap(y1, y2);
  platform::set_map_mask(static_cast<uint8_t>(1u << (x & 3)));
  // A 32-bit counter, because a 16-bit one could never pass y2 = 65535.
  for (uint32_t y = y1; y <= y2; ++y) {
    store(modex_address(modex_state.active_page_offset, x / 4, static_cast<uint16_t>(y)));
  }
}

// Needs both coordinates to differ, which line() ensures; neither division below can then be by
// zero. Ends are swapped as pairs, so y only grows and just x needs a signed step.
void diagonal(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, const LineStore& store) {
  if (y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dy = y2 - y1;
  const int dx = x2 - x1;
  const int run = std::abs(dx);
  const int x_step = dx < 0 ? -1 : 1;
  int x = x1;
  int y = y1;
  // -1 matches no plane, so the first pixel sets the map mask; after that it is written only when
  // the plane changes.
  int mask = -1;
  auto draw = [&] {
    const int plane = x & 3;
    if (plane != mask) {
      platform::set_map_mask(static_cast<uint8_t>(1u << plane));
      mask = plane;
    }
    store(modex_address(modex_state.active_page_offset, static_cast<uint16_t>(x / 4),
                        static_cast<uint16_t>(y)));
  };
  // Starting at one half puts the minor steps near the middle of each run instead of at its end.
  uint32_t accumulator = 0x8000;
  draw();
  if (run >= dy) {
    // The factor 65535 keeps the step within 16 bits even when run equals dy. With run 10 and dy 5
    // the step is 32767: the sum reaches 65535, no carry, then 98302, a carry, so y moves on every
    // second pixel.
    const auto step = static_cast<uint32_t>(uint64_t(dy) * 65535 / run);
    for (int i = 0; i < run; ++i) {
      accumulator += step;
      if (accumulator > 0xFFFF) ++y;
      accumulator &= 0xFFFF;
      x += x_step;
      draw();
    }
  } else {
    // Here run is below dy, so 65536 still gives a step under 65536.
    const auto step = static_cast<uint32_t>(uint64_t(run) * 65536 / dy);
    for (int i = 0; i < dy; ++i) {
      accumulator += step;
      if (accumulator > 0xFFFF) x += x_step;
      accumulator &= 0xFFFF;
      ++y;
      draw();
    }
  }
}

void line(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, const LineStore& store) {
  // Tested first, so a line of a single point goes to vertical(), which stores one pixel.
  if (x1 == x2) {
    vertical(x1, y1, y2, store);
  } else if (y1 == y2) {
    horizontal(x1, x2, y1, store);
  } else {
    diagonal(x1, y1, x2, y2, store);
  }
}

}  // namespace

void modex_line(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t colour) {
  line(x1, y1, x2, y2, {static_cast<uint8_t>(colour), false});
}

void modex_or_line(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t colour) {
  line(x1, y1, x2, y2, {static_cast<uint8_t>(colour), true});
}

}  // namespace show
