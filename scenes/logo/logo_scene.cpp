#include "scenes/logo/logo_scene.h"

#include <algorithm>

#include "assets/logo.h"
#include "hw/vga_registers.h"
#include "platform/platform.h"
#include "show_base/shared.h"

namespace show {

LogoSceneState logo_scene_state;

namespace {

constexpr uint16_t BYTES_PER_ROW = 80;
constexpr uint16_t SINE_MASK = LOGO_SINE_ENTRIES - 1;

// Work in instructions as the DOS build runs it (see cpu_work): one column offset; one byte
// gathered from the strip; a pass's and a row's set-up.
constexpr uint32_t kColumnOffsetWork = 10;
constexpr uint32_t kGatherWork = 4;
constexpr uint32_t kPassWork = 20;
constexpr uint32_t kRowWork = 16;

uint8_t* logo_pixels() {
  return LOGO_IMAGE + RIX3_PIXEL_OFFSET;
}

void setup() {
  platform::crtc_write(hw::vga::kCrtcModeControl, 0xE3);  // byte addressing, as mode 0 has it
  // Scan every row of video memory four times: 400 scan lines show 100 rows.
  const uint8_t max_scan = platform::crtc_read(hw::vga::kCrtcMaximumScanLine);
  platform::crtc_write(hw::vga::kCrtcMaximumScanLine,
                       static_cast<uint8_t>((max_scan & 0xE0) | 0x03));

  Palette palette;
  std::copy_n(LOGO_IMAGE + RIX3_PALETTE_OFFSET, palette.size(), palette.begin());
  platform::set_dac_palette(palette);

  // Double the pixels, so that a read up to one logo past the end continues from the start.
  uint8_t* pixels = logo_pixels();
  std::copy_n(pixels, LOGO_PIXEL_COUNT, pixels + LOGO_PIXEL_COUNT);
  logo_scene_state.frames_left = LOGO_FRAMES;
}

// Column i starts 90 x (column wave) logo pixels down the strip and 2i pixels along it: each
// byte column covers four screen pixels, two logo pixels across.
void compute_column_offsets(LogoSceneState& s) {
  for (int i = 0; i < LOGO_COLUMNS; ++i) {
    const int wave = LOGO_SINE[(s.column_phase + 80 + 3 * i) & SINE_MASK];
    s.column_offsets[i] = static_cast<uint16_t>(LOGO_WIDTH * wave + 2 * i);
  }
  platform::cpu_work(kColumnOffsetWork * LOGO_COLUMNS);
}

// One pass: 80 bytes of the strip, each at its column's offset from `start`, stored to
// consecutive addresses under the map mask already set.
void draw_pass(const uint8_t* start, uint16_t video_offset, const LogoSceneState& s) {
  alignas(4) uint8_t bytes[BYTES_PER_ROW];
  for (int i = 0; i < LOGO_COLUMNS; ++i) bytes[i] = start[s.column_offsets[i]];
  platform::cpu_work(kPassWork + kGatherWork * LOGO_COLUMNS);
  platform::video_copy_in(video_offset, bytes, BYTES_PER_ROW);
}

void draw_frame(LogoSceneState& s) {
  compute_column_offsets(s);
  const uint8_t* pixels = logo_pixels();
  for (int r = 0; r < LOGO_SCREEN_ROWS; ++r) {
    // At most 90 x 99 + 40; with a column offset of at most 3758 and the second pass's + 1
    // the read stays inside the pixels and their copy.
    const int base = LOGO_WIDTH * r + LOGO_SINE[(s.row_phase + 3 * r) & SINE_MASK];
    const auto video_offset = static_cast<uint16_t>(BYTES_PER_ROW * r);
    platform::cpu_work(kRowWork);
    platform::set_map_mask(0x03);  // planes 0 and 1: the left pixel of each logo pixel pair
    draw_pass(pixels + base, video_offset, s);
    platform::set_map_mask(0x0C);  // planes 2 and 3: the right pixel
    draw_pass(pixels + base + 1, video_offset, s);
  }
}

}  // namespace

void run_logo_scene() {
  LogoSceneState& s = logo_scene_state;
  setup();
  for (;;) {
    draw_frame(s);
    s.column_phase = static_cast<uint16_t>(s.column_phase + 2);
    s.row_phase = static_cast<uint16_t>(s.row_phase + 3);
    platform::wait_vertical_retrace();
    if (platform::escape_pressed()) return;
    s.frames_left = static_cast<int16_t>(s.frames_left - 1);
    if (s.frames_left <= 0) return;
  }
}

}  // namespace show
