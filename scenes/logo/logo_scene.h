#pragma once
// The distorting logo scene: the 90 x 90 logo laid out as a strip that repeats across and down
// the 320 x 200 mode-X screen, bent by two travelling sine waves, one moving each 4-pixel column
// up and down through the logo, the other moving each row sideways. Runs 600 frames or until Esc.

#include <array>
#include <cstdint>

namespace show {

inline constexpr int16_t LOGO_FRAMES = 600;
inline constexpr int LOGO_SINE_ENTRIES = 512;
inline constexpr int LOGO_COLUMNS = 80;       // byte columns of the screen, four pixels each
inline constexpr int LOGO_SCREEN_ROWS = 100;  // rows of video memory shown, four scan lines each

// Entry i = floor(20 + 20 sin(2 pi i / 512)): 0 to 40. Indexed modulo 512. Written at build
// time by tools/sine_tables.
extern const std::array<int16_t, LOGO_SINE_ENTRIES> LOGO_SINE;

struct LogoSceneState {
  int16_t frames_left = 0;
  uint16_t column_phase = 0;  // start of the column wave in LOGO_SINE; +2 a frame, kept after
  uint16_t row_phase = 0;     // start of the row wave in LOGO_SINE; +3 a frame, kept after
  // Per byte column: how far into the strip its pixels start, recomputed every frame.
  std::array<uint16_t, LOGO_COLUMNS> column_offsets{};
};
extern LogoSceneState logo_scene_state;

// Expects 320 x 200 mode X as mode 0 sets it, page 0 shown. Leaves the logo palette loaded,
// the last frame on screen and every row of video memory scanned four times.
void run_logo_scene();

}  // namespace show
