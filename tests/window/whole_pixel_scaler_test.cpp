// The window's scaler against the general nearest-neighbour scaler, for the scan sizes and
// window sizes it meets, and its skipping of unchanged rows.
#include "host/window/whole_pixel_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/common/screen_scale.h"

namespace {

// Fills a surface before scaling. In the three layouts of the first test no scaled pixel can equal
// it: the top byte is 0x00 or 0xFF in two, and the third leaves the top two bits clear.
constexpr uint32_t kUntouched = 0xDEADBEEF;

// A pseudo-random picture that the same size and seed reproduce. frame.rgb points into rgb, so
// edits to rgb show in the frame, and a copied Source would still point at the original's pixels.
struct Source {
  std::vector<uint8_t> rgb;
  pc::Frame frame;
  Source(int width, int height, uint32_t seed) : rgb(static_cast<size_t>(width) * height * 3) {
    for (uint8_t& b : rgb) {
      seed = seed * 1103515245u + 12345u;
      // Higher bits are taken because the lowest bits of such a generator repeat after a few
      // steps.
      b = static_cast<uint8_t>(seed >> 16);
    }
    frame.width = width;
    frame.height = height;
    frame.rgb = rgb.data();
  }
};

// A destination with a margin of two pixels and two rows around the picture, to catch stores
// outside it.
struct Surface {
  static constexpr int kMargin = 2;
  int width;
  int height;
  // Three pixels more than the picture and its margins, so stepping rows by the width would go
  // wrong: 960 gives 967 pixels, a pitch of 3868 bytes.
  int pitch_pixels;
  std::vector<uint32_t> pixels;
  Surface(int w, int h)
      : width(w),
        height(h),
        pitch_pixels(w + 2 * kMargin + 3),
        pixels(static_cast<size_t>(pitch_pixels) * (h + 2 * kMargin), kUntouched) {}
  uint8_t* picture() {
    return reinterpret_cast<uint8_t*>(pixels.data() + kMargin * pitch_pixels + kMargin);
  }
  size_t pitch() const { return static_cast<size_t>(pitch_pixels) * 4; }
  // Coordinates count from the picture's corner and may go down to -kMargin: at(-2, -2) is
  // pixels[0].
  uint32_t at(int x, int y) const {
    return pixels[static_cast<size_t>(y + kMargin) * pitch_pixels + x + kMargin];
  }
  bool margin_untouched() const {
    for (int y = -kMargin; y < height + kMargin; ++y) {
      // The right limit takes in the three spare pixels too: for a width of 960, x runs from -2 to
      // 964.
      for (int x = -kMargin; x < pitch_pixels - kMargin; ++x) {
        const bool inside = x >= 0 && x < width && y >= 0 && y < height;
        if (!inside && at(x, y) != kUntouched) return false;
      }
    }
    return true;
  }
};

// With red at 0, green at 8, blue at 16 and fixed bits 0xFF000000, the bytes 0x11, 0x22, 0x33 give
// 0xFF332211.
uint32_t pack(const uint8_t* p, const host::PixelLayout& l) {
  return l.fixed | uint32_t{p[0]} << l.red_shift | uint32_t{p[1]} << l.green_shift |
         uint32_t{p[2]} << l.blue_shift;
}

// Every pixel as scale_to_screen chooses it, in the layout's bits.
void expect_same_as_screen_scale(const pc::Frame& frame, const Surface& surface,
                                 const host::PixelLayout& layout) {
  std::vector<uint8_t> expected;
  host::scale_to_screen(frame, surface.width, surface.height, expected);
  int wrong = 0;
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) {
      const uint8_t* p = expected.data() + (static_cast<size_t>(y) * surface.width + x) * 3;
      // Every mismatch is counted, but only the first three are printed, so a wholly wrong picture
      // does not flood the log.
      if (surface.at(x, y) != pack(p, layout) && ++wrong <= 3) {
        ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_TRUE(surface.margin_untouched());
}

struct SizeCase {
  int source_width, source_height, width, height;
};

TEST(WholePixelScaler, PicksTheSamePixelsAsTheScreenScaler) {
  // Covers whole multiples (320 to 960), fractional ones (720 to 960), equal size (640 x 480) and
  // reduction (640 x 480 to 400 x 300).
  const SizeCase cases[] = {
      {320, 400, 960, 720}, {320, 480, 960, 720},   {640, 480, 960, 720},  {720, 400, 960, 720},
      {360, 480, 960, 720}, {320, 400, 1440, 1080}, {640, 480, 1280, 960}, {320, 240, 1280, 960},
      {640, 480, 640, 480}, {640, 480, 400, 300},   {7, 5, 30, 17},        {9, 3, 12, 4},
      {6, 2, 9, 3},
  };
  const host::PixelLayout layouts[] = {
      {16, 8, 0, 0},           // the usual desktop pixel
      {0, 8, 16, 0xFF000000},  // red low, opaque alpha
      {22, 12, 2, 0},          // channels not on byte lanes
  };
  for (const SizeCase& c : cases) {
    for (const host::PixelLayout& layout : layouts) {
      SCOPED_TRACE(testing::Message()
                   << c.source_width << "x" << c.source_height << " to " << c.width << "x"
                   << c.height << ", red at " << layout.red_shift);
      const Source source(c.source_width, c.source_height, 7);
      Surface surface(c.width, c.height);
      // A new scaler each time has no earlier picture to compare with, so all rows must be
      // reported though the last argument is false.
      host::WholePixelScaler scaler;
      const host::RowSpan rows = scaler.scale(source.frame, surface.picture(), surface.pitch(),
                                              c.width, c.height, layout, false);
      EXPECT_EQ(rows.first, 0);
      EXPECT_EQ(rows.end, c.height);
      expect_same_as_screen_scale(source.frame, surface, layout);
    }
  }
}

TEST(WholePixelScaler, DoubleScannedRowsAreWidenedOnceAndStoredTwice) {
  // Rows 2k and 2k + 1 equal, as a 200-line mode shows them in 400 scan lines.
  Source source(320, 400, 5);
  const size_t row = 320 * 3;
  for (size_t y = 0; y + 1 < 400; y += 2) {
    std::copy_n(source.rgb.begin() + y * row, row, source.rgb.begin() + (y + 1) * row);
  }
  // Row 391 now differs from its twin, row 390, in one red byte; taking the pair as equal would
  // draw destination rows 704 and 705 wrong.
  source.rgb[(399 - 8) * row] ^= 0x55;  // and one odd row out
  const host::PixelLayout layout;
  Surface surface(960, 720);
  host::WholePixelScaler scaler;
  scaler.scale(source.frame, surface.picture(), surface.pitch(), 960, 720, layout, false);
  expect_same_as_screen_scale(source.frame, surface, layout);
}

TEST(WholePixelScaler, RewritesOnlyTheRowsThatChanged) {
  const host::PixelLayout layout;
  Source source(320, 400, 11);
  Surface surface(960, 720);
  host::WholePixelScaler scaler;
  scaler.scale(source.frame, surface.picture(), surface.pitch(), 960, 720, layout, false);

  // The same picture again: nothing to write.
  EXPECT_TRUE(
      scaler.scale(source.frame, surface.picture(), surface.pitch(), 960, 720, layout, false)
          .empty());

  // Source row 100 fills destination rows 180 and 181 (y * 400 / 720 == 100).
  source.rgb[100 * 320 * 3 + 5] ^= 0xFF;
  const host::RowSpan rows =
      scaler.scale(source.frame, surface.picture(), surface.pitch(), 960, 720, layout, false);
  // The span excludes its end. A single blue byte, in the row's second pixel, is enough to count
  // as a change.
  EXPECT_EQ(rows.first, 180);
  EXPECT_EQ(rows.end, 182);
  // Compares the whole surface, so the rows left out must still hold the first call's pixels.
  expect_same_as_screen_scale(source.frame, surface, layout);

  // Asked for the whole picture (the window lost it), every row is written.
  const host::RowSpan whole =
      scaler.scale(source.frame, surface.picture(), surface.pitch(), 960, 720, layout, true);
  EXPECT_EQ(whole.first, 0);
  EXPECT_EQ(whole.end, 720);
}

TEST(WholePixelScaler, ANewSizeWritesEverything) {
  const host::PixelLayout layout;
  const Source source(320, 400, 3);
  Surface small(640, 480);
  Surface large(960, 720);
  host::WholePixelScaler scaler;
  // The scaler has now seen this picture at 640 x 480; the same pixels must not count as unchanged
  // once the destination size differs.
  scaler.scale(source.frame, small.picture(), small.pitch(), 640, 480, layout, false);
  const host::RowSpan rows =
      scaler.scale(source.frame, large.picture(), large.pitch(), 960, 720, layout, false);
  EXPECT_EQ(rows.first, 0);
  EXPECT_EQ(rows.end, 720);
  expect_same_as_screen_scale(source.frame, large, layout);
}

}  // namespace
