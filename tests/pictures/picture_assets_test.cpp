// The embedded pictures and palettes keep to their layouts, and the build's PNG copies hold
// the same pixels.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "hw/dac.h"

namespace {

// Counts distinct indices that occur in the pixels, not distinct colours in a palette.
int colours_used(const show::Picture& p) {
  return static_cast<int>(std::set<uint8_t>(p.begin(), p.end()).size());
}

TEST(PictureAssets, PalettesKeepToSixBits) {
  for (const show::Palette* p : {&show::PALETTE_ONE, &show::PALETTE_TWO, &show::FINAL_PALETTE}) {
    // A DAC component has six bits, so 63 is the brightest value it can hold.
    for (uint8_t v : *p) ASSERT_LE(v, 63);
  }
}

TEST(PictureAssets, TheOpeningPicturesUseRichPalettes) {
  EXPECT_GE(colours_used(show::PICTURE_ONE), 200);
  EXPECT_GE(colours_used(show::PICTURE_TWO), 200);
}

TEST(PictureAssets, TheFinalPictureUsesIndices0To60AndItsPaletteGives1To62) {
  for (uint8_t v : show::FINAL_PICTURE) ASSERT_LE(v, 60);
  EXPECT_EQ(colours_used(show::FINAL_PICTURE), show::FINAL_PICTURE_COLOURS);
  for (int entry = 0; entry < 256; ++entry) {
    const uint8_t* rgb = &show::FINAL_PALETTE[size_t(entry) * 3];
    const bool black = rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0;
    // Comparing the two conditions checks both directions: entries 1 to 62 must each have a
    // non-zero component, while entry 0 and entries 63 to 255 must be black. Entries 61 and 62
    // have colours although no pixel uses them.
    EXPECT_EQ(black, entry == 0 || entry > 62) << "entry " << entry;
  }
}

// Decodes an 8-bit indexed PNG into its pixels (top row first) and its palette.
bool read_indexed_png(const std::string& path, std::vector<uint8_t>& pixels,
                      std::vector<png_color>& palette) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports a read error by jumping back here, so this has to be set up before the first
  // read. The file is closed separately because libpng does not own it.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  // Checked before any pixel is read, since the buffer below has room for exactly 320 * 200
  // one-byte pixels. On a mismatch both output vectors stay as they were.
  const bool ok = png_get_image_width(png, info) == 320 && png_get_image_height(png, info) == 200 &&
                  png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
                  png_get_bit_depth(png, info) == 8;
  if (ok) {
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    // The colours belong to libpng's structures, so they are copied out before those are
    // destroyed.
    palette.assign(colours, colours + count);
    pixels.assign(320 * 200, 0);
    for (int y = 0; y < 200; ++y) png_read_row(png, pixels.data() + y * 320, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return ok;
}

TEST(PictureAssets, ExportedPngsHoldThePicturesUpright) {
  struct Case {
    const char* file;
    const show::Picture* picture;
    const show::Palette* palette;
    bool bottom_row_first;
  };
  const Case cases[] = {{"picture-one.png", &show::PICTURE_ONE, &show::PALETTE_ONE, false},
                        {"picture-two.png", &show::PICTURE_TWO, &show::PALETTE_TWO, false},
                        {"final-picture.png", &show::FINAL_PICTURE, &show::FINAL_PALETTE, true}};
  for (const Case& c : cases) {
    std::vector<uint8_t> pixels;
    std::vector<png_color> palette;
    // A failed read stops the test here, so the loops below never index an empty vector.
    ASSERT_TRUE(read_indexed_png(std::string(RETRACE_EXPORT_DIR) + "/" + c.file, pixels, palette))
        << c.file;
    for (int y = 0; y < 200; ++y) {
      // The PNG is upright in every case. The final picture is stored upside down, so its PNG row
      // 0 is compared with stored row 199.
      const int stored = c.bottom_row_first ? 199 - y : y;
      for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(pixels[size_t(y) * 320 + size_t(x)],
                  (*c.picture)[size_t(stored) * 320 + size_t(x)])
            << c.file << " at " << x << "," << y;
      }
    }
    // A PNG palette may have fewer than 256 entries, so its size is settled before the loop
    // indexes it.
    ASSERT_EQ(palette.size(), 256u);
    for (size_t i = 0; i < 256; ++i) {
      const uint8_t r = (*c.palette)[i * 3];
      // The PNG holds 8-bit components and the stored palette six-bit ones, so the stored value is
      // widened before the two are compared.
      EXPECT_EQ(palette[i].red, hw::widen_dac(r)) << c.file << " entry " << i;
    }
  }
}

}  // namespace
