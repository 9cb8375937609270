// The fractal scene on a fresh machine in the unchained 320 x 240 mode: the backdrop in both
// pages, the Julia frames along the whole path, and Esc.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "assets/fractal.h"
#include "hw/vga_registers.h"
#include "modex/modex.h"
#include "platform/platform.h"
#include "scenes/fractal/fractal_scene.h"
#include "tests/support/fresh_machine.h"

namespace {

using testing_support::FrameCollector;
using testing_support::FreshMachine;

constexpr uint16_t kPageOne = 0x0000;
constexpr uint16_t kPageTwo = 0x7D00;

class FractalScene : public ::testing::Test {
 protected:
  void SetUp() override {
    show::fractal_scene = {};
    show::modex_set_mode(show::MODEX_320X240);
    pc_.machine().set_frame_sink(&frames_);
  }
  void TearDown() override { pc_.machine().set_frame_sink(nullptr); }

  uint8_t pixel(uint16_t page, int x, int y) {
    return pc_.machine().vga().plane_byte(x & 3, static_cast<uint16_t>(page + y * 80 + x / 4));
  }

  FreshMachine pc_;
  FrameCollector frames_{false};
};

TEST_F(FractalScene, BackdropFillsBothPagesAlike) {
  show::draw_mandelbrot_backdrop();
  for (uint16_t page : {kPageOne, kPageTwo}) {
    EXPECT_EQ(pixel(page, 0, 0), 94) << page;      // c = (-255, 224): out after 3 steps
    EXPECT_EQ(pixel(page, 160, 120), 64) << page;  // c = (-31, 0): in the set
    EXPECT_EQ(pixel(page, 256, 120), 90) << page;  // c = (103, 0): out after 7 steps
  }
  int differing = 0;
  int outside_ramp = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      const uint8_t colour = pixel(kPageOne, x, y);
      differing += colour != pixel(kPageTwo, x, y);
      outside_ramp += colour < 64 || colour > 96;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(outside_ramp, 0);
  EXPECT_TRUE(frames_.frames.empty()) << "the backdrop waits for no retrace";
}

TEST_F(FractalScene, FullPathShowsFrameAfterFrameAndEndsOnTheSecondPage) {
  show::run_fractal_scene();

  ASSERT_EQ(frames_.frames.size(), 485u);
  for (size_t n = 0; n < frames_.frames.size(); ++n) {
    ASSERT_EQ(frames_.frames[n].info.start_address, n % 2 == 0 ? kPageTwo : kPageOne)
        << "frame " << n;
  }
  EXPECT_EQ(show::fractal_scene.shown_page, kPageTwo);
  EXPECT_EQ(show::fractal_scene.hidden_page, kPageOne);
  EXPECT_EQ(show::fractal_scene.path_position, 3880);

  for (int entry = 0; entry < 256; ++entry) {
    const auto rgb = pc_.machine().vga().dac_entry(static_cast<uint8_t>(entry));
    for (int c = 0; c < 3; ++c) {
      ASSERT_EQ(rgb[c], show::FRACTAL_PALETTE[static_cast<size_t>(entry * 3 + c)]) << entry;
    }
  }

  // The last frame (point 968) in page 7D00h, the one before (point 966) in page 0, each
  // square whole with its mirrored half; outside it the backdrop is untouched.
  struct Shown {
    uint16_t page;
    int16_t c_re, c_im;
  };
  const auto word = [](size_t at) {
    return static_cast<int16_t>((show::JULIA_PATH[at] << 8) | show::JULIA_PATH[at + 1]);
  };
  for (const Shown& s : {Shown{kPageTwo, word(968 * 4), word(968 * 4 + 2)},
                         Shown{kPageOne, word(966 * 4), word(966 * 4 + 2)}}) {
    int wrong = 0;
    for (int j = 0; j < 128; ++j) {
      for (int i = 0; i < 128; ++i) {
        const int16_t zx = static_cast<int16_t>(512 - 8 * i);
        const int16_t zy = static_cast<int16_t>(512 - 8 * j);
        const uint8_t expected =
            i < 64 ? show::escape_count(zx, zy, s.c_re, s.c_im)
                   : show::escape_count(static_cast<int16_t>(-zx + 8),
                                        static_cast<int16_t>(-zy + 8), s.c_re, s.c_im);
        wrong += pixel(s.page, 97 + i, 56 + j) != expected;
      }
    }
    EXPECT_EQ(wrong, 0) << "page " << s.page;
    EXPECT_EQ(pixel(s.page, 0, 0), 94);
    EXPECT_EQ(pixel(s.page, 96, 120), pixel(s.page == kPageOne ? kPageTwo : kPageOne, 96, 120));
  }
}

TEST_F(FractalScene, EscHeldEndsTheSceneAfterItsFirstJuliaFrame) {
  pc_.machine().keyboard().key_event(platform::SCAN_ESC);
  show::run_fractal_scene();

  ASSERT_EQ(frames_.frames.size(), 1u);
  EXPECT_EQ(frames_.frames[0].info.start_address, kPageTwo);
  EXPECT_EQ(show::fractal_scene.shown_page, kPageTwo);
  EXPECT_EQ(show::fractal_scene.path_position, 8);

  // c = (70, -5): z0 = 2 + 2i leaves at once, z0 = 1 after three steps; each pixel and its
  // point mirror.
  EXPECT_EQ(pixel(kPageTwo, 97, 56), 32);
  EXPECT_EQ(pixel(kPageTwo, 224, 183), 32);
  EXPECT_EQ(pixel(kPageTwo, 129, 120), 30);
  EXPECT_EQ(pixel(kPageTwo, 192, 119), 30);
  // The page that was shown keeps its backdrop: (129, 120) is c = (-74, 0), in the set.
  EXPECT_EQ(pixel(kPageOne, 129, 120), 64);
}

TEST_F(FractalScene, OneFrameTalksToTheVgaInOrder) {
  pc_.machine().keyboard().key_event(platform::SCAN_ESC);
  pc_.record();
  show::run_fractal_scene();
  pc_.stop_recording();
  const std::vector<pc::BusEvent>& log = pc_.log();

  // The palette, whole from entry 0.
  ASSERT_GT(log.size(), 769u);
  EXPECT_EQ(log[0].port, hw::vga::kDacWriteIndexPort);
  EXPECT_EQ(log[0].value, 0u);
  for (size_t n = 0; n < 768; ++n) {
    ASSERT_EQ(log[1 + n].port, hw::vga::kDacDataPort) << n;
    ASSERT_EQ(log[1 + n].value, show::FRACTAL_PALETTE[n]) << n;
  }

  // Then one map mask per backdrop pixel and per Julia pixel, then the flip to 7D00h: display
  // blank, start address high byte then low byte, retrace, and the keyboard last.
  std::vector<pc::BusEvent> rest(log.begin() + 769, log.end());
  const std::vector<testing_support::RegisterWrite> writes = testing_support::register_writes(rest);
  ASSERT_EQ(writes.size(), 320u * 240 + 128 * 128 + 2);
  for (size_t n = 0; n + 2 < writes.size(); ++n) {
    ASSERT_EQ(writes[n].group, 'S') << n;
    ASSERT_EQ(writes[n].index, 0x02) << n;
  }
  EXPECT_EQ(writes[0].value, 0x01);
  EXPECT_EQ(writes[1].value, 0x02);
  EXPECT_EQ(writes[320 * 240].value, 1 << (97 % 4));
  EXPECT_EQ(writes[320 * 240 + 1].value, 1 << (224 % 4));
  EXPECT_EQ(writes[writes.size() - 2], (testing_support::RegisterWrite{'C', 0x0C, 0x7D}));
  EXPECT_EQ(writes.back(), (testing_support::RegisterWrite{'C', 0x0D, 0x00}));

  const auto crtc_high = std::find_if(rest.begin(), rest.end(), [](const pc::BusEvent& e) {
    return e.access == pc::BusAccess::kOut &&
           (e.port == hw::vga::kCrtcIndexPort || e.port == hw::vga::kCrtcDataPort);
  });
  ASSERT_NE(crtc_high, rest.end());
  ASSERT_NE(crtc_high, rest.begin());
  EXPECT_EQ(std::prev(crtc_high)->port, hw::vga::kInputStatus1Port)
      << "display blank is waited for first";
  EXPECT_EQ(rest.back().access, pc::BusAccess::kIn);
  EXPECT_EQ(rest.back().port, 0x60);
  EXPECT_EQ(std::prev(rest.end(), 2)->port, hw::vga::kInputStatus1Port)
      << "the retrace comes before the key";
}

}  // namespace
