// The embedded logo: its RIX3 layout, its colours, the room behind it, its exported PNG, and
// edges that run on into the next repeat of the strip without a hard seam.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "hw/dac.h"
#include "tests/logo/logo_fixture.h"

namespace logo_test {
namespace {

const uint8_t* start_pixels() {
  return LOGO_AT_START.data() + show::RIX3_PIXEL_OFFSET;
}
const uint8_t* start_palette() {
  return LOGO_AT_START.data() + show::RIX3_PALETTE_OFFSET;
}

TEST(LogoImage, IsARix3ImageOf90By90WithRoomForACopy) {
  const std::vector<uint8_t>& image = LOGO_AT_START;
  ASSERT_EQ(image.size(), 8878u + 8100u);
  EXPECT_EQ(std::string(image.begin(), image.begin() + 4), "RIX3");
  EXPECT_EQ(image[4] | image[5] << 8, 90);
  EXPECT_EQ(image[6] | image[7] << 8, 90);
  EXPECT_EQ(image[8], 0xAF);
  EXPECT_EQ(image[9], 0x00);
  // The room is zero until the scene fills it.
  EXPECT_TRUE(std::all_of(image.begin() + 8878, image.end(), [](uint8_t b) { return b == 0; }));
}

TEST(LogoImage, UsesIndicesZeroTo34OfItsOwnPalette) {
  int used[256] = {};
  for (size_t k = 0; k < show::LOGO_PIXEL_COUNT; ++k) ++used[start_pixels()[k]];
  for (int i = 35; i < 256; ++i) EXPECT_EQ(used[i], 0) << "index " << i;
  int colours = 0;
  for (int i = 0; i < 35; ++i) colours += used[i] > 0;
  EXPECT_GE(colours, 30);  // the gradients use nearly every colour
  for (int i = 0; i < 768; ++i) EXPECT_LE(start_palette()[i], 63) << "palette byte " << i;
  for (int i = 3 * 35; i < 768; ++i) EXPECT_EQ(start_palette()[i], 0) << "palette byte " << i;
  // 35 distinct colours: none wasted on a duplicate.
  for (int a = 0; a < 35; ++a) {
    for (int b = a + 1; b < 35; ++b) {
      EXPECT_FALSE(
          std::equal(start_palette() + 3 * a, start_palette() + 3 * a + 3, start_palette() + 3 * b))
          << a << " and " << b;
    }
  }
}

// Colour distance between two logo pixels, in 6-bit DAC steps summed over the components.
int distance(int k1, int k2) {
  const uint8_t* p1 = start_palette() + 3 * start_pixels()[k1];
  const uint8_t* p2 = start_palette() + 3 * start_pixels()[k2];
  return std::abs(p1[0] - p2[0]) + std::abs(p1[1] - p2[1]) + std::abs(p1[2] - p2[2]);
}

// The scene reads the logo as one strip: the last pixel of a row runs on into the first of the
// next, and the last row into the first. Each row therefore ends in the colour it starts with,
// so that a join is no more than the step from one row to the next, and the last row matches
// the first; on average the joins change less than neighbours inside the logo do.
TEST(LogoImage, EdgesMeetTheNextRepeatWithoutASeam) {
  constexpr int kAlike = 3;
  for (int y = 0; y < 90; ++y) EXPECT_LE(distance(90 * y, 90 * y + 89), kAlike) << "row " << y;
  for (int x = 0; x < 90; ++x) EXPECT_LE(distance(90 * 89 + x, x), kAlike) << "column " << x;

  double inside = 0, across = 0;
  int inside_count = 0;
  for (int k = 0; k + 1 < 8100; ++k) {
    if (k % 90 != 89) inside += distance(k, k + 1), ++inside_count;
    if (k + 90 < 8100) inside += distance(k, k + 90), ++inside_count;
  }
  for (int y = 0; y < 90; ++y) across += distance(90 * y + 89, 90 * ((y + 1) % 90));
  EXPECT_LE(across / 90, inside / inside_count);
}

TEST(LogoImage, IsExportedAsAnIndexedPngWithItsPalette) {
  const std::string path = std::string(RETRACE_EXPORT_DIR) + "/logo.png";
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  ASSERT_TRUE(file) << path;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  ASSERT_TRUE(png && info);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    FAIL() << "cannot decode " << path;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  EXPECT_EQ(png_get_image_width(png, info), 90u);
  EXPECT_EQ(png_get_image_height(png, info), 90u);
  EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(png_get_bit_depth(png, info), 8);
  png_colorp palette = nullptr;
  int colours = 0;
  png_get_PLTE(png, info, &palette, &colours);
  ASSERT_EQ(colours, 35);
  // The colours the screen shows for the same DAC values.
  for (int i = 0; i < colours; ++i) {
    EXPECT_EQ(palette[i].red, hw::widen_dac(start_palette()[3 * i])) << "entry " << i;
    EXPECT_EQ(palette[i].green, hw::widen_dac(start_palette()[3 * i + 1])) << "entry " << i;
    EXPECT_EQ(palette[i].blue, hw::widen_dac(start_palette()[3 * i + 2])) << "entry " << i;
  }
  std::vector<uint8_t> row(90);
  for (int y = 0; y < 90; ++y) {
    png_read_row(png, row.data(), nullptr);
    EXPECT_TRUE(std::equal(row.begin(), row.end(), start_pixels() + 90 * y)) << "row " << y;
  }
  png_destroy_read_struct(&png, &info, nullptr);
}

}  // namespace
}  // namespace logo_test
