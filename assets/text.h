#pragma once
// The end text's embedded data, built by tools/text from the font's ASCII art and the pages'
// plain text.

#include <array>
#include <cstddef>
#include <cstdint>

namespace show {

inline constexpr size_t FONT_GLYPH_COUNT = 53;
inline constexpr size_t FONT_GLYPH_BYTES = 32;  // 16 rows of two bytes, pixels 8 to 15 first
inline constexpr uint8_t FONT_MAP_END = 0xFF;
inline constexpr size_t TEXT_PAGE_COUNT = 13;
inline constexpr uint8_t PAGE_CARRIAGE_RETURN = 0x0D;
inline constexpr uint8_t PAGE_LINE_FEED = 0x0A;
inline constexpr uint8_t PAGE_END = 0xFF;

// 53 FontGlyphs, glyph k at byte 32 x k.
extern const std::array<uint8_t, 1696> FONT_GLYPHS;
// The character code of each glyph in glyph order, then FFh.
extern const std::array<uint8_t, 54> FONT_CHAR_MAP;
// The 13 TextPages one after another, each ended by FFh.
extern const std::array<uint8_t, 7536> TEXT_PAGES;
// Each page's offset in TEXT_PAGES, in show order, then TABLE_END.
extern const std::array<uint16_t, 14> TEXT_PAGE_TABLE;

static_assert(sizeof(FONT_GLYPHS) == FONT_GLYPH_COUNT * FONT_GLYPH_BYTES);
static_assert(sizeof(FONT_CHAR_MAP) == FONT_GLYPH_COUNT + 1);
static_assert(sizeof(TEXT_PAGES) == 7536);
static_assert(sizeof(TEXT_PAGE_TABLE) == 2 * (TEXT_PAGE_COUNT + 1));

}  // namespace show
