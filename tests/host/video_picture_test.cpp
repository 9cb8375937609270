// The video's pictures: frame pixels to YUV 4:2:0 by whole pixels, each colour converted once.
#include <gtest/gtest.h>

#include <vector>

#include "host/common/video_picture.h"

namespace {

struct Planes {
  Planes(int w, int h) : width(w), y(size_t(w) * h), u(y.size() / 4), v(y.size() / 4) {}
  host::YuvPlanes view() { return {y.data(), width, u.data(), width / 2, v.data(), width / 2}; }
  int width;
  std::vector<uint8_t> y, u, v;
};

uint8_t luma(uint32_t yuv) {
  return static_cast<uint8_t>(yuv);
}
uint8_t cb(uint32_t yuv) {
  return static_cast<uint8_t>(yuv >> 8);
}
uint8_t cr(uint32_t yuv) {
  return static_cast<uint8_t>(yuv >> 16);
}

TEST(VideoPicture, ColoursAreLimitedRangeBt709) {
  EXPECT_EQ(host::bt709_yuv(0, 0, 0), 16u | 128u << 8 | 128u << 16);
  EXPECT_EQ(host::bt709_yuv(255, 255, 255), 235u | 128u << 8 | 128u << 16);
  const uint32_t red = host::bt709_yuv(255, 0, 0);
  EXPECT_EQ(luma(red), 63);
  EXPECT_EQ(cb(red), 102);
  EXPECT_EQ(cr(red), 240);
  const uint32_t blue = host::bt709_yuv(0, 0, 255);
  EXPECT_EQ(luma(blue), 32);
  EXPECT_EQ(cb(blue), 240);
  EXPECT_EQ(cr(blue), 118);
}

// A frame of distinct colours per pixel: pixel (x, y) has R = x, G = y, B = (x * y) & 255.
std::vector<uint8_t> gradient(int width, int height) {
  std::vector<uint8_t> rgb(size_t(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = static_cast<uint8_t>(x * y);
    }
  }
  return rgb;
}

TEST(VideoPicture, WholeMultiplesCopyEachPixelIntoItsBlock) {
  // 640 x 480 and 320 x 480 fill 1280 x 960 with 2 x 2 and 4 x 2 blocks of one pixel each;
  // chroma (one sample per 2 x 2) then comes from one pixel, not a blend.
  struct Case {
    int width, height, bx, by;
  };
  host::VideoPicture picture(1280, 960);
  for (const Case c : {Case{640, 480, 2, 2}, Case{320, 480, 4, 2}}) {
    const auto rgb = gradient(c.width, c.height);
    Planes out(1280, 960);
    picture.convert(rgb.data(), c.width, c.height, out.view());
    int wrong = 0;
    for (int y = 0; y < 960 && wrong < 5; ++y) {
      for (int x = 0; x < 1280 && wrong < 5; ++x) {
        const uint8_t* p = &rgb[(size_t(y / c.by) * c.width + x / c.bx) * 3];
        const uint32_t yuv = host::bt709_yuv(p[0], p[1], p[2]);
        bool ok = out.y[size_t(y) * 1280 + x] == luma(yuv);
        if (x % 2 == 0 && y % 2 == 0) {
          const size_t at = size_t(y / 2) * 640 + x / 2;
          ok = ok && out.u[at] == cb(yuv) && out.v[at] == cr(yuv);
        }
        if (!ok) {
          ADD_FAILURE() << c.width << "x" << c.height << " at " << x << "," << y;
          ++wrong;
        }
      }
    }
  }
}

TEST(VideoPicture, OtherSizesTakeTheNearestPixelAndBlendChroma) {
  // 320 x 400: four columns a pixel, and 2 or 3 rows (2.4 on average) in frame order.
  host::VideoPicture picture(1280, 960);
  std::vector<uint8_t> rgb(320 * 400 * 3, 0);
  for (int y = 0; y < 400; ++y) {
    const uint8_t level = y % 2 ? 255 : 0;  // alternate white and black rows
    for (int x = 0; x < 320; ++x) rgb[(size_t(y) * 320 + x) * 3 + 1] = level;
  }
  Planes out(1280, 960);
  picture.convert(rgb.data(), 320, 400, out.view());
  const uint8_t black = luma(host::bt709_yuv(0, 0, 0));
  const uint8_t green = luma(host::bt709_yuv(0, 255, 0));
  int rows_of[400] = {};
  for (int y = 0; y < 960; ++y) {
    const int row = (2 * y + 1) * 400 / 1920;
    ++rows_of[row];
    EXPECT_EQ(out.y[size_t(y) * 1280 + 7], row % 2 ? green : black) << y;
  }
  for (int r = 0; r < 400; ++r) EXPECT_TRUE(rows_of[r] == 2 || rows_of[r] == 3) << r;
  // A chroma row over one black and one green output row is their mean.
  const uint32_t g = host::bt709_yuv(0, 255, 0), k = host::bt709_yuv(0, 0, 0);
  const auto frame_row = [](int y) { return (2 * y + 1) * 400 / 1920; };
  int mixed = 0;
  while (frame_row(2 * mixed) == frame_row(2 * mixed + 1)) ++mixed;
  ASSERT_NE(frame_row(2 * mixed) % 2, frame_row(2 * mixed + 1) % 2);
  EXPECT_EQ(out.u[size_t(mixed) * 640], (cb(g) + cb(k) + 1) / 2);
  EXPECT_EQ(out.v[size_t(mixed) * 640], (cr(g) + cr(k) + 1) / 2);
}

}  // namespace
