// The build's exported pictures show the colours the screen shows: each PNG palette entry is
// the colour the scan-out gives for the same 6-bit DAC values.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "assets/logo.h"
#include "assets/pictures.h"
#include "hw/dac.h"
#include "platform/platform.h"
#include "scenes/text/text_writer.h"
#include "tests/support/fresh_machine.h"

namespace {

// The palette of an 8-bit indexed PNG, empty when the file is missing or of another kind.
std::vector<png_color> png_palette(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return {};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_color> palette;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
      png_get_bit_depth(png, info) == 8 && png_get_PLTE(png, info, &colours, &count)) {
    palette.assign(colours, colours + count);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return palette;
}

struct LastFrame : pc::FrameSink {
  void on_frame(const pc::Frame& f) override {
    width = f.width;
    rgb.assign(f.rgb, f.rgb + size_t(f.width) * size_t(f.height) * 3);
  }
  int width = 0;
  std::vector<uint8_t> rgb;
};

// The screen colours of palette entries 0 to 255: mode 13h with the palette in the DAC and
// pixel x of the top row in colour x, scanned out at the next retrace.
std::vector<png_color> screen_colours(const show::Palette& palette) {
  testing_support::FreshMachine fresh;
  LastFrame frame;
  fresh.machine().set_frame_sink(&frame);
  platform::set_video_mode(0x13);
  platform::set_dac_palette(palette);
  for (int x = 0; x < 256; ++x) {
    platform::video_write8(static_cast<uint16_t>(x), static_cast<uint8_t>(x));
  }
  platform::wait_vertical_retrace();
  fresh.machine().set_frame_sink(nullptr);
  std::vector<png_color> colours;
  for (size_t x = 0; x < 256; ++x) {
    colours.push_back({frame.rgb[3 * x], frame.rgb[3 * x + 1], frame.rgb[3 * x + 2]});
  }
  return colours;
}

show::Palette logo_palette() {
  show::Palette p{};
  std::copy_n(show::LOGO_IMAGE + show::RIX3_PALETTE_OFFSET, p.size(), p.begin());
  return p;
}

TEST(ExportedColours, EveryPaletteEntryIsTheScreenColourOfItsDacValues) {
  struct Case {
    const char* file;
    show::Palette palette;
    size_t entries;
  };
  const Case cases[] = {{"picture-one.png", show::PALETTE_ONE, 256},
                        {"picture-two.png", show::PALETTE_TWO, 256},
                        {"final-picture.png", show::FINAL_PALETTE, 256},
                        {"logo.png", logo_palette(), show::LOGO_COLOURS},
                        {"font.png", show::TEXT_PALETTE, 2}};
  for (const Case& c : cases) {
    const std::vector<png_color> exported =
        png_palette(std::string(RETRACE_EXPORT_DIR) + "/" + c.file);
    ASSERT_EQ(exported.size(), c.entries) << c.file;
    const std::vector<png_color> screen = screen_colours(c.palette);
    for (size_t i = 0; i < c.entries; ++i) {
      EXPECT_EQ(exported[i].red, screen[i].red) << c.file << " entry " << i;
      EXPECT_EQ(exported[i].green, screen[i].green) << c.file << " entry " << i;
      EXPECT_EQ(exported[i].blue, screen[i].blue) << c.file << " entry " << i;
      // And the screen widens as the one DAC widening says.
      EXPECT_EQ(screen[i].red, hw::widen_dac(c.palette[3 * i])) << c.file << " entry " << i;
    }
  }
}

// The widening repeats the top bits into the low two: both ends reach 0 and 255, and 52, for
// which a rounded v * 255 / 63 would give 210, shows as 211.
TEST(ExportedColours, DacWideningRepeatsTheTopBits) {
  const std::pair<uint8_t, uint8_t> cases[] = {{0, 0},    {1, 4},    {16, 65}, {32, 130},
                                               {52, 211}, {62, 251}, {63, 255}};
  for (const auto& [six, eight] : cases) EXPECT_EQ(hw::widen_dac(six), eight) << int(six);
}

}  // namespace
