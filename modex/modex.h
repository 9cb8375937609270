#pragma once
// The mode-X library: unchained 256-colour modes set from a table of CRTC settings, with the
// page geometry in one global record that the drawing routines and the scenes rely on.

#include <array>
#include <cstdint>

namespace show {

inline constexpr uint16_t MODEX_320X200 = 0;
inline constexpr uint16_t MODEX_320X400 = 1;
inline constexpr uint16_t MODEX_360X200 = 2;
inline constexpr uint16_t MODEX_360X400 = 3;
inline constexpr uint16_t MODEX_320X240 = 4;
inline constexpr uint16_t MODEX_320X480 = 5;
inline constexpr uint16_t MODEX_360X240 = 6;
inline constexpr uint16_t MODEX_360X480 = 7;
inline constexpr uint16_t MODEX_MODE_COUNT = 8;

inline constexpr uint16_t MODEX_SUCCESS = 0xFFFF;

// CRTC register index then value, ended by an entry whose index and value are both 0.
struct CrtcRegister {
  uint8_t index;
  uint8_t value;
};
using CrtcRegisterList = const CrtcRegister*;

extern const CrtcRegister CRTC_H320[];
extern const CrtcRegister CRTC_H360[];
extern const CrtcRegister CRTC_V400[];
extern const CrtcRegister CRTC_V480[];
extern const CrtcRegister CRTC_DOUBLE_SCAN[];
extern const CrtcRegister CRTC_SINGLE_SCAN[];

struct ModeXMode {
  uint8_t misc_output;
  uint8_t max_pages;
  uint16_t visible_width;
  uint16_t visible_height;
  uint16_t max_width;
  uint16_t max_height;
  // Horizontal timing, vertical timing, scan mode, then a null reference.
  CrtcRegisterList register_lists[4];
};

extern const std::array<ModeXMode, MODEX_MODE_COUNT> MODEX_MODE_TABLE;

struct ModeXState {
  uint16_t bytes_per_row = 0;
  uint16_t virtual_height = 0;
  uint16_t page_count = 0;
  std::array<uint16_t, 4> page_offsets{};
  uint32_t page_size = 0;  // reaches 65536 only when one page fills the whole 64 KB
  uint16_t display_page_number = 0;
  uint16_t active_page_number = 0;
  uint16_t active_page_offset = 0;
  uint16_t window_offset = 0;
  uint16_t max_window_x = 0;
  uint16_t max_window_y = 0;
  const uint8_t* font_lower = nullptr;  // 8 x 8 glyphs of codes 0 to 127
  const uint8_t* font_upper = nullptr;  // 8 x 8 glyphs of codes 128 to 255
};

extern ModeXState modex_state;

// Sets a mode with its visible size as the virtual size and as many pages as it allows.
uint16_t modex_set_mode(uint16_t mode);
// Sets a mode with a virtual screen of width x height and `pages` pages; 0 when refused,
// in which case nothing at all has changed.
uint16_t modex_set_virtual_mode(uint16_t mode, uint16_t width, uint16_t height, uint16_t pages);

}  // namespace show
