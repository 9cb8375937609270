#include "scenes/pictures/picture_scenes.h"

#include "platform/platform.h"

namespace show {

PictureSceneState picture_scenes;

namespace {

constexpr uint16_t ROW_BYTES = PICTURE_WIDTH;

void hold_picture() {
  for (int frame = 0; frame < PICTURE_HOLD_FRAMES; ++frame) platform::wait_vertical_retrace();
}

// Starts the fade out from the exact target rather than from the last palette on the DAC.
void aim_at(PaletteFader& fader, uint8_t component) {
  fader.current = fader.target;
  fader.target.fill(component);
}

void fade_in(PaletteFader& fader) {
  fader.step_count = 256;
  fade_palette(fader);
  hold_picture();
}

}  // namespace

void run_picture_scene_one() {
  PaletteFader& fader = picture_scenes.picture_one;
  platform::set_dac_palette(fader.current);
  platform::video_copy_in(0, PICTURE_ONE.data(), PICTURE_ONE.size());
  fade_in(fader);
  aim_at(fader, 0);
  fader.step_count = 256;
  fade_palette(fader);
}

void run_picture_scene_two() {
  PaletteFader& fader = picture_scenes.picture_two;
  platform::set_dac_palette(fader.current);
  platform::video_copy_in(0, PICTURE_TWO.data(), PICTURE_TWO.size());
  fade_in(fader);
  // Four frames up to white, then four from white down: the DAC ends on (15, 15, 15).
  aim_at(fader, 63);
  fader.step_count = 4;
  fade_palette(fader);
  fader.current.fill(63);
  fader.target.fill(0);
  fader.step_count = 4;
  fade_palette(fader);
}

void run_final_picture_scene() {
  PaletteFader& fader = picture_scenes.final_picture;
  platform::set_video_mode(0x13);
  platform::set_dac_palette(fader.current);
  // Stored bottom row first: stored row r is screen row 199 - r.
  for (uint16_t r = 0; r < PICTURE_HEIGHT; ++r) {
    const auto screen_row = static_cast<uint16_t>(PICTURE_HEIGHT - 1 - r);
    platform::video_copy_in(static_cast<uint16_t>(screen_row * ROW_BYTES),
                            FINAL_PICTURE.data() + size_t{r} * ROW_BYTES, ROW_BYTES);
  }
  fade_in(fader);
  aim_at(fader, 0);
  fader.step_count = 256;
  fade_palette(fader);
}

}  // namespace show
