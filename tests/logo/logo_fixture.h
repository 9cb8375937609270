#pragma once
// What the logo tests share: the logo as the program starts, a fresh machine in 320 x 200
// mode X with the scene's state reset, and reading the screen back by pixel.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "assets/logo.h"
#include "modex/modex.h"
#include "pc/frame.h"
#include "scenes/logo/logo_scene.h"
#include "tests/support/fresh_machine.h"

namespace logo_test {

// Taken before main, so before any scene has written the copy behind the pixels.
inline const std::vector<uint8_t> LOGO_AT_START(show::LOGO_IMAGE,
                                                show::LOGO_IMAGE + show::LOGO_BUFFER_BYTES);

inline uint8_t* pixels() {
  return show::LOGO_IMAGE + show::RIX3_PIXEL_OFFSET;
}

// Calls `on_frame` with the scene's frame number (from 1) at each retrace, while the scene
// waits for it with the frame just drawn in video memory.
class FrameHook : public pc::FrameSink {
 public:
  std::function<void(int)> on_scene_frame;
  int frames = 0;
  pc::Time last_time = 0;
  void on_frame(const pc::Frame& frame) override {
    ++frames;
    last_time = frame.time;
    if (on_scene_frame) on_scene_frame(frames);
  }
};

class LogoScene : public ::testing::Test {
 public:
  void SetUp() override {
    std::copy(LOGO_AT_START.begin(), LOGO_AT_START.end(), show::LOGO_IMAGE);
    show::logo_scene_state = {};
    show::modex_state = {};
    ASSERT_EQ(show::modex_set_mode(show::MODEX_320X200), show::MODEX_SUCCESS);
    fresh.machine().set_frame_sink(&hook);
  }
  void TearDown() override {
    fresh.machine().set_frame_sink(nullptr);
    std::copy(LOGO_AT_START.begin(), LOGO_AT_START.end(), show::LOGO_IMAGE);
  }

  // Screen pixel x (0 to 319) of row r (0 to 99): plane x mod 4, byte 80r + x / 4.
  uint8_t screen(int x, int r) {
    return fresh.machine().vga().plane_byte(x % 4, static_cast<uint16_t>(80 * r + x / 4));
  }

  testing_support::FreshMachine fresh;
  FrameHook hook;
};

}  // namespace logo_test
