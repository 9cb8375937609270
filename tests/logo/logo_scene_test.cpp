// The distorting logo scene: its wave table, its setup, the pixels of its frames, its length
// and its early end on Esc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hw/vga_registers.h"
#include "platform/platform.h"
#include "tests/logo/logo_fixture.h"

namespace logo_test {
namespace {

using show::logo_scene_state;
using show::LOGO_SINE;

TEST(LogoSine, FollowsItsRuleFromZeroToForty) {
  EXPECT_EQ(LOGO_SINE[0], 20);
  EXPECT_EQ(LOGO_SINE[3], 20);
  EXPECT_EQ(LOGO_SINE[80], 36);
  EXPECT_EQ(LOGO_SINE[82], 36);
  EXPECT_EQ(LOGO_SINE[128], 40);
  EXPECT_EQ(LOGO_SINE[256], 20);
  EXPECT_EQ(LOGO_SINE[384], 0);
  // Away from the four entries above the sine is irrational, far enough from every integer
  // for long double to decide the floor.
  for (int i = 0; i < 512; ++i) {
    if (i % 128 == 0) continue;
    const long double exact = 20.0L + 20.0L * std::sin(6.28318530717958647692L * i / 512);
    EXPECT_EQ(LOGO_SINE[i], static_cast<int>(std::floor(exact))) << "entry " << i;
  }
}

// A logo whose pixel values tell indices apart (a wrong index shows a different value almost
// always), in a buffer whose header and palette hold a marker no pixel has: a read before the
// pixels shows up on screen as the marker.
constexpr uint8_t kMarker = 0xEE;
uint8_t test_value(int k) {
  const auto v = static_cast<uint8_t>((static_cast<uint32_t>(k) * 2654435761u) >> 24);
  return v == kMarker ? 0x11 : v;
}
void fill_test_logo() {
  std::fill_n(show::LOGO_IMAGE, show::RIX3_PIXEL_OFFSET, kMarker);
  for (int k = 0; k < static_cast<int>(show::LOGO_PIXEL_COUNT); ++k) pixels()[k] = test_value(k);
}

// The logo pixel that screen pixel x of row r shows in a frame drawn with these phases.
int expected_index(int x, int r, int column_phase, int row_phase) {
  const int column_wave = LOGO_SINE[(column_phase + 80 + 3 * (x / 4)) % 512];
  const int row_wave = LOGO_SINE[(row_phase + 3 * r) % 512];
  return (90 * (r + column_wave) + x / 2 + row_wave) % 8100;
}

// Compares the whole screen with the frame that the phases describe; returns the mismatches.
int mismatches(LogoScene& t, int column_phase, int row_phase, bool& marker_seen) {
  int wrong = 0;
  for (int r = 0; r < 100; ++r) {
    for (int x = 0; x < 320; ++x) {
      const uint8_t shown = t.screen(x, r);
      if (shown == kMarker) marker_seen = true;
      if (shown != test_value(expected_index(x, r, column_phase, row_phase))) ++wrong;
    }
  }
  return wrong;
}

using LogoSceneSetup = LogoScene;

TEST_F(LogoSceneSetup, WritesCrtcThenPaletteThenTwoPassesPerRow) {
  fresh.machine().keyboard().key_event(platform::SCAN_ESC);
  fresh.record();
  show::run_logo_scene();
  fresh.stop_recording();

  const std::vector<testing_support::RegisterWrite> writes =
      testing_support::register_writes(fresh.log());
  std::vector<uint8_t> masks;
  for (const auto& w : writes) {
    if (w.group == 'S' && w.index == 0x02) masks.push_back(w.value);
  }
  ASSERT_EQ(masks.size(), 200u);
  for (size_t i = 0; i < masks.size(); ++i) EXPECT_EQ(masks[i], i % 2 == 0 ? 0x03 : 0x0C);

  // Then the DAC gets the logo's 768 palette bytes from entry 0, after the two CRTC writes and
  // before the first map mask.
  const std::vector<pc::BusEvent>& log = fresh.log();
  const auto dac_start = std::find_if(log.begin(), log.end(), [](const pc::BusEvent& e) {
    return e.access == pc::BusAccess::kOut && e.port == hw::vga::kDacWriteIndexPort;
  });
  ASSERT_NE(dac_start, log.end());
  EXPECT_EQ(dac_start->value, 0u);
  const std::vector<pc::BusEvent> before(log.begin(), dac_start);
  EXPECT_EQ(testing_support::register_writes(before),
            (std::vector<testing_support::RegisterWrite>{{'C', 0x17, 0xE3},
                                                         {'C', 0x09, 0x43}}));  // 41h after mode 0
  ASSERT_GE(log.end() - dac_start, 769);
  for (int i = 0; i < 768; ++i) {
    const pc::BusEvent& e = dac_start[1 + i];
    ASSERT_EQ(e.access, pc::BusAccess::kOut);
    ASSERT_EQ(e.port, hw::vga::kDacDataPort);
    EXPECT_EQ(e.value, show::LOGO_IMAGE[show::RIX3_PALETTE_OFFSET + i]) << "byte " << i;
  }
  for (int i = 0; i < 256; ++i) {
    const auto entry = fresh.machine().vga().dac_entry(static_cast<uint8_t>(i));
    EXPECT_EQ(entry[0], show::LOGO_IMAGE[10 + 3 * i]) << "entry " << i;
  }
}

TEST_F(LogoSceneSetup, KeepsTheTopBitsOfTheMaximumScanLine) {
  platform::crtc_write(0x09, 0xBF);
  fresh.machine().keyboard().key_event(platform::SCAN_ESC);
  show::run_logo_scene();
  EXPECT_EQ(fresh.machine().vga().crtc(0x09), 0xA3);
  EXPECT_EQ(fresh.machine().vga().crtc(0x17), 0xE3);
}

TEST_F(LogoSceneSetup, CopiesThePixelsBehindThemselves) {
  fresh.machine().keyboard().key_event(platform::SCAN_ESC);
  show::run_logo_scene();
  EXPECT_TRUE(
      std::equal(pixels(), pixels() + show::LOGO_PIXEL_COUNT, pixels() + show::LOGO_PIXEL_COUNT));
}

using LogoScenePixels = LogoScene;

TEST_F(LogoScenePixels, FirstSecondAndHundredFirstFrames) {
  fill_test_logo();
  struct Case {
    int frame, x, r, index;
  };
  const Case cases[] = {
      {1, 0, 0, 3260},  {1, 1, 0, 3260},  {1, 2, 0, 3261},    {1, 3, 0, 3261}, {1, 4, 0, 3352},
      {1, 319, 0, 719}, {1, 0, 99, 4060}, {1, 319, 99, 1519}, {2, 0, 0, 3260}, {101, 0, 0, 1269},
  };
  hook.on_scene_frame = [&](int frame) {
    for (const Case& c : cases) {
      if (c.frame != frame) continue;
      EXPECT_EQ(screen(c.x, c.r), test_value(c.index))
          << "frame " << c.frame << ", pixel " << c.x << " of row " << c.r;
    }
    if (frame == 101) {
      EXPECT_EQ(logo_scene_state.column_phase, 202);  // drawn with 200, then advanced
      EXPECT_EQ(logo_scene_state.row_phase, 303);
      fresh.machine().keyboard().key_event(platform::SCAN_ESC);
    }
  };
  show::run_logo_scene();
  EXPECT_EQ(hook.frames, 101);
}

TEST_F(LogoScenePixels, RowsPastTheEndWrapToTheStartOfTheLogo) {
  fill_test_logo();
  // Frame 286 has row phase 855: row 99 reads LOGO_SINE[(855 + 297) mod 512] = entry 128 = 40,
  // so its strip starts at 90 x 99 + 40 = 8950, past the end: logo pixel 850.
  hook.on_scene_frame = [&](int frame) {
    if (frame != 286) return;
    ASSERT_EQ(LOGO_SINE[(855 + 297) % 512], 40);
    const int column_wave = LOGO_SINE[(570 + 80) % 512];
    for (int x = 0; x < 320; x += 53) {
      const int index = 850 + 90 * LOGO_SINE[(570 + 80 + 3 * (x / 4)) % 512] + x / 2;
      EXPECT_EQ(screen(x, 99), test_value(index % 8100)) << "pixel " << x;
    }
    EXPECT_EQ(screen(0, 99), test_value((850 + 90 * column_wave) % 8100));
    fresh.machine().keyboard().key_event(platform::SCAN_ESC);
  };
  show::run_logo_scene();
  EXPECT_EQ(hook.frames, 286);
}

using LogoSceneRun = LogoScene;

TEST_F(LogoSceneRun, SixHundredFramesEachTheWholeScreenFromTheStripAndItsCopy) {
  fill_test_logo();
  const uint64_t frames_before = fresh.machine().frame_count();
  bool marker_seen = false;
  int wrong_frames = 0;
  hook.on_scene_frame = [&](int frame) {
    // The frame was drawn with the phases before this frame's advance.
    const int cp = static_cast<uint16_t>(logo_scene_state.column_phase - 2);
    const int rp = static_cast<uint16_t>(logo_scene_state.row_phase - 3);
    EXPECT_EQ(cp, 2 * (frame - 1));
    const int wrong = mismatches(*this, cp, rp, marker_seen);
    if (wrong != 0 && ++wrong_frames <= 3)
      ADD_FAILURE() << wrong << " pixels wrong in frame " << frame;
  };
  show::run_logo_scene();

  EXPECT_EQ(fresh.machine().frame_count() - frames_before, 600u);
  EXPECT_EQ(hook.frames, 600);
  EXPECT_EQ(fresh.machine().now(), hook.last_time);  // returned at the 600th retrace
  EXPECT_EQ(wrong_frames, 0);
  EXPECT_FALSE(marker_seen);
  EXPECT_EQ(logo_scene_state.frames_left, 0);
  EXPECT_EQ(logo_scene_state.column_phase, 1200);
  EXPECT_EQ(logo_scene_state.row_phase, 1800);
}

TEST_F(LogoSceneRun, EscHeldFromTheStartEndsAfterTheFirstFrame) {
  fill_test_logo();
  fresh.machine().keyboard().key_event(platform::SCAN_ESC);
  const uint64_t frames_before = fresh.machine().frame_count();
  show::run_logo_scene();
  EXPECT_EQ(fresh.machine().frame_count() - frames_before, 1u);
  EXPECT_EQ(logo_scene_state.frames_left, 600);
  EXPECT_EQ(logo_scene_state.column_phase, 2);
  EXPECT_EQ(logo_scene_state.row_phase, 3);
  bool marker_seen = false;
  EXPECT_EQ(mismatches(*this, 0, 0, marker_seen), 0);  // the first frame stays on screen
}

TEST_F(LogoSceneRun, EscDuringTheRunLeavesTheLastCompleteFrame) {
  fill_test_logo();
  hook.on_scene_frame = [&](int frame) {
    if (frame == 10) fresh.machine().keyboard().key_event(platform::SCAN_ESC);
  };
  show::run_logo_scene();
  EXPECT_EQ(hook.frames, 10);
  EXPECT_EQ(logo_scene_state.frames_left, 591);
  bool marker_seen = false;
  EXPECT_EQ(mismatches(*this, 18, 27, marker_seen), 0);
}

TEST_F(LogoSceneRun, PhasesCarryOnFromWhereTheyWereAndWrap) {
  fill_test_logo();
  logo_scene_state.column_phase = 510;
  logo_scene_state.row_phase = 65534;
  fresh.machine().keyboard().key_event(platform::SCAN_ESC);
  show::run_logo_scene();
  EXPECT_EQ(logo_scene_state.column_phase, 512);
  EXPECT_EQ(logo_scene_state.row_phase, 1);
  bool marker_seen = false;
  EXPECT_EQ(mismatches(*this, 510, 65534, marker_seen), 0);
}

TEST_F(LogoSceneRun, EachRowIsScannedOutFourTimesInTheLogoColours) {
  testing_support::FrameCollector frames;
  fresh.machine().set_frame_sink(&frames);
  fresh.machine().keyboard().key_event(platform::SCAN_ESC);
  show::run_logo_scene();
  ASSERT_EQ(frames.frames.size(), 1u);
  const auto& f = frames.frames[0];
  ASSERT_EQ(f.info.width, 320);
  ASSERT_EQ(f.info.height, 400);
  const size_t line = 320 * 3;
  for (int r = 0; r < 100; ++r) {
    const uint8_t* first = f.rgb.data() + 4 * r * line;
    for (int s = 1; s < 4; ++s) {
      EXPECT_TRUE(std::equal(first, first + line, first + s * line)) << "row " << r;
    }
  }
  // Pixels showing the same palette index show the same colour; the top-left pixel shows logo
  // pixel 3260's DAC entry.
  const uint8_t index = pixels()[3260];
  const auto dac = fresh.machine().vga().dac_entry(index);
  EXPECT_EQ(dac[0], show::LOGO_IMAGE[10 + 3 * index]);
  for (int x = 0; x < 320; ++x) {
    if (screen(x, 0) != index) continue;
    EXPECT_TRUE(std::equal(f.rgb.data(), f.rgb.data() + 3, f.rgb.data() + 3 * x)) << "x " << x;
  }
}

}  // namespace
}  // namespace logo_test
