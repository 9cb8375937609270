#pragma once
// The video BIOS (int 10h) of the emulated PC: mode sets with the standard register values,
// font information and teletype output. It programs the VGA directly, as the ROM does; none
// of its register writes appear on the port bus.

#include <cstdint>

#include "pc/vga.h"

namespace pc {

class VideoBios {
 public:
  explicit VideoBios(Vga& vga);

  // AH=00h: modes 03h (80 x 25 text), 12h (640 x 480 x 16) and 13h (320 x 200 x 256) with
  // their standard registers, DAC table and memory clear; bit 7 of `mode` keeps the memory.
  // Other mode numbers are not supported by this BIOS and change nothing.
  void set_mode(uint8_t mode);
  uint8_t mode() const { return mode_; }

  // AX=1130h: font information for pointer selector BH.
  struct FontInfo {
    const uint8_t* glyphs = nullptr;  // 8 x 8: 3 = codes 0-127, 4 = codes 128-255; 6 = 8 x 16
    uint16_t bytes_per_char = 0;      // of the font on screen (CX), not of the one asked for
    uint8_t last_row = 0;             // highest character row on screen (DL)
  };
  FontInfo font_info(uint8_t selector) const;

  // AH=0Eh: writes one character at the cursor of the text screen and moves the cursor;
  // 07h bell (ignored), 08h backspace, 0Ah line feed, 0Dh carriage return; scrolls at the
  // bottom. Does nothing outside text mode.
  void teletype(uint8_t ch);

 private:
  void program_registers(uint8_t mode);
  void load_dac(uint8_t mode);
  void clear_memory(uint8_t mode);
  void load_text_font();
  void place_cursor();
  void scroll_up();

  Vga& vga_;
  uint8_t mode_ = 0xFF;
  uint8_t cursor_row_ = 0;
  uint8_t cursor_column_ = 0;
};

// The machine's own fonts, drawn for this PC: 256 glyphs of 8 x 8 (bit 7 leftmost, top row
// first) and 256 glyphs of 8 x 16 for text mode.
extern const uint8_t kFont8x8[256 * 8];
extern const uint8_t kFont8x16[256 * 16];

}  // namespace pc
