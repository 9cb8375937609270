// The three picture scenes: their length, their palettes on the DAC, and where the pictures
// land on the screen.
#include <gtest/gtest.h>

#include "hw/dac.h"
#include "scenes/pictures/picture_scenes.h"
#include "tests/pictures/dac_log.h"
#include "tests/support/fresh_machine.h"

namespace {

using pictures_test::dac_writes;

class PictureScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    show::picture_scenes = show::PictureSceneState{};
    platform::set_video_mode(0x13);
  }
  uint64_t frames() { return fresh.machine().frame_count(); }

  testing_support::FreshMachine fresh;
};

// The colour a scanned-out pixel shows for a palette entry whose components are each one
// below `palette`'s (the hold), widened from 6 to 8 bits as the DAC does.
std::array<uint8_t, 3> hold_colour(const show::Palette& palette, uint8_t index) {
  std::array<uint8_t, 3> out{};
  for (size_t c = 0; c < 3; ++c) {
    const int v = palette[size_t{index} * 3 + c];
    const int shown = v == 0 ? 0 : v - 1;
    out[c] = hw::widen_dac(static_cast<uint8_t>(shown));
  }
  return out;
}

std::array<uint8_t, 3> pixel(const testing_support::FrameCollector::Entry& f, int x, int y) {
  const size_t at = (size_t(y) * size_t(f.info.width) + size_t(x)) * 3;
  return {f.rgb[at], f.rgb[at + 1], f.rgb[at + 2]};
}

TEST_F(PictureScenes, RunForTheirScheduledFrames) {
  struct Case {
    const char* name;
    void (*run)();
    uint64_t frames;
  };
  const Case cases[] = {{"one", show::run_picture_scene_one, 762},
                        {"two", show::run_picture_scene_two, 514},
                        {"final", show::run_final_picture_scene, 762}};
  for (const Case& c : cases) {
    const uint64_t before = frames();
    c.run();
    EXPECT_EQ(frames() - before, c.frames) << c.name;
  }
}

TEST_F(PictureScenes, SceneOneFadesInHoldsAndFadesOutToBlack) {
  fresh.record();
  show::run_picture_scene_one();
  const auto writes = dac_writes(fresh.log());
  // The black palette before the picture is drawn, 256 frames in, 256 frames out.
  ASSERT_EQ(writes.size(), 1u + 256u + 256u);
  for (const auto& w : writes) ASSERT_EQ(w.components, 768u);
  const show::Palette black{};
  EXPECT_EQ(writes[0].palette, black);
  EXPECT_EQ(writes[1].palette, black);  // the first frame of the fade in is still black
  // The fade out starts from the exact stored palette, not from the held one.
  EXPECT_EQ(writes[257].palette, show::PALETTE_ONE);
  EXPECT_EQ(writes.back().palette, black);
  EXPECT_EQ(show::picture_scenes.picture_one.current, black);
  EXPECT_EQ(show::picture_scenes.picture_one.target, black);
}

TEST_F(PictureScenes, SceneTwoEndsInAFourFrameWhiteFlashDownToGrey) {
  fresh.record();
  show::run_picture_scene_two();
  const auto writes = dac_writes(fresh.log());
  ASSERT_EQ(writes.size(), 1u + 256u + 4u + 4u);
  EXPECT_EQ(writes[257].palette, show::PALETTE_TWO);
  const uint8_t flash[4] = {63, 47, 31, 15};
  for (size_t k = 0; k < 4; ++k) {
    show::Palette expected;
    expected.fill(flash[k]);
    EXPECT_EQ(writes[261 + k].palette, expected) << "flash frame " << k;
  }
  for (int16_t step : show::picture_scenes.picture_two.steps) ASSERT_EQ(step, -4032);
  const auto grey = fresh.machine().vga().dac_entry(200);
  EXPECT_EQ(grey, (std::array<uint8_t, 3>{15, 15, 15}));
}

TEST_F(PictureScenes, PicturesOneAndTwoAreShownTopRowFirst) {
  testing_support::FrameCollector frames_out;
  fresh.machine().set_frame_sink(&frames_out);
  show::run_picture_scene_one();
  fresh.machine().set_frame_sink(nullptr);
  ASSERT_EQ(frames_out.frames.size(), 762u);
  // The first frame is black although the picture is already in video memory.
  const auto& first = frames_out.frames[0];
  for (size_t i = 0; i < first.rgb.size(); ++i) ASSERT_EQ(first.rgb[i], 0) << i;
  // During the hold each row shows its stored row, the double-scanned frame twice per row.
  const auto& hold = frames_out.frames[400];
  ASSERT_EQ(hold.info.width, 320);
  ASSERT_EQ(hold.info.height, 400);
  for (int y : {0, 99, 199}) {
    for (int x = 0; x < 320; ++x) {
      const uint8_t index = show::PICTURE_ONE[size_t(y) * 320 + size_t(x)];
      ASSERT_EQ(pixel(hold, x, 2 * y), hold_colour(show::PALETTE_ONE, index)) << x << "," << y;
      ASSERT_EQ(pixel(hold, x, 2 * y + 1), hold_colour(show::PALETTE_ONE, index));
    }
  }
}

TEST_F(PictureScenes, TheFinalPicturesStoredRowZeroIsTheBottomRow) {
  testing_support::FrameCollector frames_out;
  fresh.machine().set_frame_sink(&frames_out);
  show::run_final_picture_scene();
  fresh.machine().set_frame_sink(nullptr);
  ASSERT_EQ(frames_out.frames.size(), 762u);
  const auto& hold = frames_out.frames[300];
  for (int stored : {0, 1, 100, 199}) {
    const int screen = 199 - stored;
    for (int x = 0; x < 320; ++x) {
      const uint8_t index = show::FINAL_PICTURE[size_t(stored) * 320 + size_t(x)];
      ASSERT_EQ(pixel(hold, x, 2 * screen), hold_colour(show::FINAL_PALETTE, index))
          << "stored row " << stored << ", x " << x;
    }
  }
  // Video memory in mode 13h: one byte a pixel, 320 a row.
  for (int x = 0; x < 320; ++x) {
    ASSERT_EQ(platform::video_read8(static_cast<uint16_t>(199 * 320 + x)),
              show::FINAL_PICTURE[size_t(x)]);
  }
}

TEST_F(PictureScenes, TheFinalSceneSetsMode13hItself) {
  platform::set_video_mode(0x03);
  fresh.record();
  show::run_final_picture_scene();
  const auto& log = fresh.log();
  ASSERT_FALSE(log.empty());
  const pc::BusEvent& first = log.front();
  EXPECT_EQ(first.access, pc::BusAccess::kService);
  EXPECT_EQ(first.port, 0x10);
  EXPECT_EQ(first.value & 0xFFFF, 0x0013u);
}

}  // namespace
