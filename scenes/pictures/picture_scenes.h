#pragma once
// The still-picture scenes of mode 13h: picture one and picture two open the show, the final
// picture closes it. Each draws its picture while the DAC is black, fades in over 256 frames,
// holds for 250 and fades out. None of them reads the keyboard.

#include "assets/pictures.h"
#include "scenes/pictures/palette_fader.h"

namespace show {

inline constexpr int PICTURE_HOLD_FRAMES = 250;

// One fader per scene; each starts with `current` black and `target` the scene's palette.
struct PictureSceneState {
  PaletteFader picture_one{.target = PALETTE_ONE};
  PaletteFader picture_two{.target = PALETTE_TWO};
  PaletteFader final_picture{.target = FINAL_PALETTE};
};
extern PictureSceneState picture_scenes;

void run_picture_scene_one();    // 762 frames, fades out to black
void run_picture_scene_two();    // 514 frames, ends in a four-frame white flash to grey
void run_final_picture_scene();  // 762 frames, sets mode 13h itself

}  // namespace show
