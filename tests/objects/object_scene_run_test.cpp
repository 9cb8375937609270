// The object scene on the machine: its schedule over all four objects, Esc, an empty table,
// and what every frame leaves in the pages and the crossing tables.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "hw/vga_registers.h"
#include "scenes/objects/object_scene.h"
#include "scenes/objects/object_transform.h"
#include "tests/objects/scene_fixture.h"

namespace {

using show::object_scene_state;

// Calls back at every retrace, which the scene reaches once a frame, in flip_pages.
class FrameHook : public pc::FrameSink {
 public:
  explicit FrameHook(std::function<void(const pc::Frame&)> f) : f_(std::move(f)) {}
  void on_frame(const pc::Frame& frame) override { f_(frame); }

 private:
  std::function<void(const pc::Frame&)> f_;
};

class ObjectSceneRun : public objects_test::SceneMachine {
 protected:
  void SetUp() override {
    SceneMachine::SetUp();
    for (size_t i = 0; i < show::OBJECT_COUNT; ++i) {
      saved_.push_back(show::object_faces(show::OBJECT_TABLE[i]));
    }
    models_ = show::OBJECT_MODELS;
  }
  void TearDown() override {
    fresh.machine().set_frame_sink(nullptr);
    show::OBJECT_MODELS = models_;
    SceneMachine::TearDown();
  }
  std::vector<show::ObjectFace*> saved_;
  show::ObjectModels models_;
};

struct FrameRecord {
  uint16_t object;
  int16_t distance;  // the distance the frame was drawn at
  uint16_t start_address;
};

TEST_F(ObjectSceneRun, EachObjectFliesInHoldsAndFliesOutIn999Frames) {
  std::vector<FrameRecord> frames;
  bool crossings_always_empty = true;
  FrameHook hook([&](const pc::Frame&) {
    // The retrace inside flip_pages: distance has just been stepped for the next frame.
    const auto& s = object_scene_state;
    frames.push_back({static_cast<uint16_t>(s.object_index - 1),
                      static_cast<int16_t>(s.distance + s.distance_step),
                      fresh.machine().vga().start_address()});
    crossings_always_empty = crossings_always_empty && crossings_empty();
  });
  fresh.machine().set_frame_sink(&hook);
  show::run_object_scene();

  ASSERT_EQ(frames.size(), 3996u);
  EXPECT_TRUE(crossings_always_empty);
  for (size_t n = 0; n < frames.size(); ++n) {
    const int f = static_cast<int>(n % 999);
    const int expected = f < 250 ? 20000 - 80 * f : f < 750 ? 0 : 80 * (f - 749);
    ASSERT_EQ(frames[n].object, n / 999) << "frame " << n;
    ASSERT_EQ(frames[n].distance, expected) << "frame " << n;
    // The first frame is drawn into page 0 and shown; then the pages alternate.
    ASSERT_EQ(frames[n].start_address, n % 2 == 0 ? 0x0000 : 0x7D00) << "frame " << n;
  }
  EXPECT_EQ(frames[0].distance, 20000);
  EXPECT_EQ(frames[998].distance, 19920);
  EXPECT_EQ(object_scene_state.object_index, 4);
  EXPECT_EQ(object_scene_state.angle_a, 3996);
  EXPECT_EQ(object_scene_state.angle_b, 2 * 3996);
  EXPECT_EQ(object_scene_state.angle_c, 3 * 3996);
  EXPECT_EQ(object_scene_state.distance, 20000);
  // One step down each frame from the 250th on, through the zoom out too.
  EXPECT_EQ(object_scene_state.hold_count, 500 - 750);
}

TEST_F(ObjectSceneRun, EscAfterAFrameEndsTheSceneWithThatFrameShown) {
  int retraces = 0;
  FrameHook hook([&](const pc::Frame&) {
    if (++retraces == 300) fresh.machine().keyboard().key_event(platform::SCAN_ESC);
  });
  fresh.machine().set_frame_sink(&hook);
  show::run_object_scene();
  EXPECT_EQ(retraces, 300);
  EXPECT_EQ(object_scene_state.angle_a, 300);  // no frame drawn after the one Esc followed
  EXPECT_EQ(object_scene_state.object_index, 1);
  EXPECT_EQ(object_scene_state.shown_page, 0x7D00);  // frame 300 went to page 7D00h
  EXPECT_EQ(fresh.machine().vga().start_address(), 0x7D00);
}

TEST_F(ObjectSceneRun, EscHeldFromTheStartEndsAfterTheFirstFrame) {
  fresh.machine().keyboard().key_event(platform::SCAN_ESC);
  show::run_object_scene();
  EXPECT_EQ(object_scene_state.angle_a, 1);
  EXPECT_EQ(object_scene_state.shown_page, 0x0000);
  EXPECT_EQ(object_scene_state.distance, 20000 - 80);
}

TEST_F(ObjectSceneRun, TableEndOnEntrySetsUpAndReturnsWithoutAFrame) {
  object_scene_state.object_index = 4;
  const uint64_t before = fresh.machine().frame_count();
  fresh.record();
  show::run_object_scene();
  EXPECT_EQ(fresh.machine().frame_count(), before);
  EXPECT_EQ(object_scene_state.angle_a, 0);
  EXPECT_EQ(show::ROW_OFFSETS[239], 239 * 80);
  EXPECT_EQ(fresh.machine().vga().dac_entry(191), (std::array<uint8_t, 3>{0, 0, 32}));
  EXPECT_NE(show::star_field.random_seed, 0xF6DC);  // the stars were placed
  // The palette went to the DAC whole from entry 0, and nothing else was written.
  const auto& log = fresh.log();
  ASSERT_EQ(log.size(), 769u);
  EXPECT_EQ(log[0].port, hw::vga::kDacWriteIndexPort);
  EXPECT_EQ(log[0].value, 0);
  for (size_t i = 1; i < log.size(); ++i) {
    EXPECT_EQ(log[i].port, hw::vga::kDacDataPort);
    EXPECT_EQ(log[i].value, show::OBJECT_PALETTE[i - 1]);
  }
}

TEST_F(ObjectSceneRun, AFrameClearsStarsAndFillsInOrder) {
  // The last object at its nearest: a frame drawn after the hold began.
  object_scene_state.object_index = 3;
  int retraces = 0;
  FrameHook hook([&](const pc::Frame&) {
    if (++retraces == 260) fresh.machine().keyboard().key_event(platform::SCAN_ESC);
  });
  fresh.machine().set_frame_sink(&hook);
  fill_memory(0xC3);  // a colour no face or star of this frame has
  show::run_object_scene();
  ASSERT_EQ(retraces, 260);
  // The page shown holds only black, stars (206 and up) and faces (0 to 174 or 244 and up);
  // the old contents are gone.
  const uint16_t shown = object_scene_state.shown_page;
  int face_pixels = 0;
  for (int row = 0; row < 240; ++row) {
    for (int column = 0; column < 320; ++column) {
      const uint8_t p = pixel(shown, row, column);
      EXPECT_NE(p, 0xC3);
      if (p != 0 && p < 206) ++face_pixels;
    }
  }
  EXPECT_GT(face_pixels, 3000);
  EXPECT_TRUE(crossings_empty());
}

TEST_F(ObjectSceneRun, AFrameClearsAllPlanesThenBlackensEntryZeroBeforeTheFaces) {
  show::build_star_tables();
  const show::ObjectEntry& ball = show::OBJECT_TABLE[2];
  show::current_object = {show::object_faces(ball), show::object_vertices(ball), ball.face_count,
                          ball.vertex_count};
  object_scene_state.distance = 0;
  fresh.record();
  show::draw_object_frame();
  const auto& log = fresh.log();
  const auto writes = testing_support::register_writes(log);
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes[0], (testing_support::RegisterWrite{'S', 0x02, 0x0F}));
  size_t dac = 0;
  while (dac < log.size() && log[dac].port != 0x3C8) ++dac;
  ASSERT_LE(dac + 4, log.size());
  EXPECT_EQ(log[dac].value, 0);
  for (size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(log[dac + i].port, hw::vga::kDacDataPort);
    EXPECT_EQ(log[dac + i].value, 0);
  }
  // The faces come after it: map masks of single planes, none of them 0Fh.
  size_t masks_after = 0;
  for (size_t i = dac + 4; i < log.size(); ++i) {
    if (log[i].access == pc::BusAccess::kOut && (log[i].port == hw::vga::kSequencerIndexPort ||
                                                 log[i].port == hw::vga::kSequencerDataPort)) {
      ++masks_after;
    }
  }
  EXPECT_GT(masks_after, 100u);
  // Sorted far to near.
  for (uint16_t f = 0; f + 1 < ball.face_count; ++f) {
    EXPECT_GE(show::face_keys[f], show::face_keys[f + 1]);
  }
}

TEST_F(ObjectSceneRun, FlipPagesShowsTheDrawnPageAtBlankThenWaitsForRetrace) {
  fresh.record();
  show::flip_pages();
  EXPECT_EQ(object_scene_state.shown_page, 0x0000);
  EXPECT_EQ(object_scene_state.hidden_page, 0x7D00);
  const auto writes = testing_support::register_writes(fresh.log());
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0], (testing_support::RegisterWrite{'C', 0x0C, 0x00}));
  EXPECT_EQ(writes[1], (testing_support::RegisterWrite{'C', 0x0D, 0x00}));
  EXPECT_EQ(fresh.machine().frame_count(), 1u);
}

TEST_F(ObjectSceneRun, ClearHiddenPageZeroesExactlyOnePage) {
  fill_memory(0x44);
  object_scene_state.hidden_page = 0x7D00;
  show::clear_hidden_page();
  for (int plane = 0; plane < 4; ++plane) {
    EXPECT_EQ(fresh.machine().vga().plane_byte(plane, 0x7CFF), 0x44);
    EXPECT_EQ(fresh.machine().vga().plane_byte(plane, 0x7D00), 0);
    EXPECT_EQ(fresh.machine().vga().plane_byte(plane, 0x7D00 + 19199), 0);
    EXPECT_EQ(fresh.machine().vga().plane_byte(plane, 0x7D00 + 19200), 0x44);
  }
}

}  // namespace
