#pragma once
// What the end-text writer reads: its character map, the glyph and page layouts and the limits
// that the pages keep to, shared by the parts of the generator.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace text_tool {

inline constexpr int GLYPH_SIZE = 16;  // pixels across and down
inline constexpr size_t GLYPH_BYTES = 32;
inline constexpr size_t GLYPH_COUNT = 53;

// The character code of each glyph, in glyph order: A to Z, the code page 437 capitals A with
// ring, A with diaeresis and O with diaeresis, punctuation, the digits 1 to 9 and 0, asterisk
// and space.
inline constexpr std::array<uint8_t, GLYPH_COUNT> CHAR_MAP = {
    'A', 'B', 'C', 'D',  'E', 'F', 'G', 'H', 'I',  'J',  'K',  'L', 'M', 'N', 'O', 'P', 'Q', 'R',
    'S', 'T', 'U', 'V',  'W', 'X', 'Y', 'Z', 0x8F, 0x8E, 0x99, '.', ':', ')', '(', '-', ';', ',',
    '/', '!', '?', '\'', '+', '1', '2', '3', '4',  '5',  '6',  '7', '8', '9', '0', '*', ' '};
inline constexpr uint8_t MAP_END = 0xFF;

inline constexpr size_t PAGE_COUNT = 13;
inline constexpr size_t PAGE_MIN_BYTES = 98;
inline constexpr size_t PAGE_MAX_BYTES = 785;
inline constexpr size_t PAGES_TOTAL_BYTES = 7536;
inline constexpr size_t PAGE_COLUMNS = 40;
// Lines 0 to 27 may be stored, but the band covers the bottom half of line 27 once a page
// stands, so text keeps to lines 0 to 26.
inline constexpr size_t PAGE_LINES = 27;
inline constexpr uint8_t CARRIAGE_RETURN = 0x0D;
inline constexpr uint8_t LINE_FEED = 0x0A;
inline constexpr uint8_t PAGE_END = 0xFF;
inline constexpr uint16_t TABLE_END = 0xF836;

// A glyph: 16 rows of 16 pixels, top row first, leftmost pixel first; true is ink.
using GlyphPixels = std::array<std::array<bool, GLYPH_SIZE>, GLYPH_SIZE>;

struct Glyph {
  uint8_t code = 0;
  std::string name;
  GlyphPixels pixels{};
};

// A page as its lines of character codes, before centring.
using Page = std::vector<std::vector<uint8_t>>;

// A fault in a source file, with the file and line it points at.
struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline bool in_font(uint8_t code) {
  for (uint8_t c : CHAR_MAP) {
    if (c == code) return true;
  }
  return false;
}

}  // namespace text_tool
