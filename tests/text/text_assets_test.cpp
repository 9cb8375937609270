// The font and the pages as the generator builds them: the map, the glyphs against their ASCII
// art, the page sizes and what each page may hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "assets/text.h"
#include "show_base/shared.h"

namespace {

using namespace show;

constexpr uint8_t kMapCodes[53] = {
    'A', 'B', 'C', 'D',  'E', 'F', 'G', 'H', 'I',  'J',  'K',  'L', 'M', 'N', 'O', 'P', 'Q', 'R',
    'S', 'T', 'U', 'V',  'W', 'X', 'Y', 'Z', 0x8F, 0x8E, 0x99, '.', ':', ')', '(', '-', ';', ',',
    '/', '!', '?', '\'', '+', '1', '2', '3', '4',  '5',  '6',  '7', '8', '9', '0', '*', ' '};

// Pixel x of row y of glyph k, read the way the writer lays a glyph row out: a little-endian
// word whose bit 15 is the leftmost pixel.
bool glyph_pixel(size_t k, int y, int x) {
  const uint8_t* row = &FONT_GLYPHS[k * FONT_GLYPH_BYTES + 2 * y];
  const unsigned word = row[0] | (row[1] << 8);
  return (word >> (15 - x)) & 1;
}

std::vector<std::vector<std::string>> read_font_art() {
  std::ifstream in(std::string(RETRACE_SOURCE_DIR) + "/tools/text/font.txt");
  std::vector<std::vector<std::string>> glyphs;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("glyph ", 0) == 0) {
      glyphs.emplace_back();
    } else if (!glyphs.empty() && !line.empty() && (line[0] == '.' || line[0] == '#')) {
      glyphs.back().push_back(line);
    }
  }
  return glyphs;
}

TEST(TextAssets, CharacterMapListsTheGlyphsInOrderThenEnds) {
  for (size_t k = 0; k < 53; ++k) EXPECT_EQ(FONT_CHAR_MAP[k], kMapCodes[k]) << "glyph " << k;
  EXPECT_EQ(FONT_CHAR_MAP[53], 0xFF);
}

TEST(TextAssets, GlyphsAreTheirAsciiArt) {
  const auto art = read_font_art();
  ASSERT_EQ(art.size(), 53u);
  for (size_t k = 0; k < 53; ++k) {
    ASSERT_EQ(art[k].size(), 16u) << "glyph " << k;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(glyph_pixel(k, y, x), art[k][y][x] == '#')
            << "glyph " << k << " row " << y << " pixel " << x;
      }
    }
  }
}

TEST(TextAssets, GlyphsKeepTheirSpacingAndCapitalsTheirHeight) {
  for (size_t k = 0; k < 53; ++k) {
    int top = 16, bottom = -1;
    for (int y = 0; y < 16; ++y) {
      // One blank column either side: neighbouring glyphs never touch.
      EXPECT_FALSE(glyph_pixel(k, y, 0)) << "glyph " << k;
      EXPECT_FALSE(glyph_pixel(k, y, 15)) << "glyph " << k;
      for (int x = 0; x < 16; ++x) {
        if (glyph_pixel(k, y, x)) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    }
    if (k < 26) {  // A to Z stand on one line, 13 rows high
      EXPECT_EQ(top, 1) << "glyph " << k;
      EXPECT_EQ(bottom, 13) << "glyph " << k;
    }
    if (k == 52) {
      EXPECT_EQ(bottom, -1) << "the space glyph is blank";
    }
  }
}

TEST(TextAssets, PagesFillTheirTableAndKeepToTheirSizes) {
  size_t offset = 0;
  for (size_t page = 0; page < TEXT_PAGE_COUNT; ++page) {
    EXPECT_EQ(TEXT_PAGE_TABLE[page], offset) << "page " << page;
    size_t end = offset;
    while (TEXT_PAGES[end] != PAGE_END) ++end;
    const size_t size = end + 1 - offset;
    EXPECT_GE(size, 98u) << "page " << page;
    EXPECT_LE(size, 785u) << "page " << page;
    offset = end + 1;
  }
  EXPECT_EQ(offset, 7536u);
  EXPECT_EQ(TEXT_PAGE_TABLE[TEXT_PAGE_COUNT], TABLE_END);
}

TEST(TextAssets, PageLinesAreCentredAndUseOnlyTheFont) {
  for (size_t page = 0; page < TEXT_PAGE_COUNT; ++page) {
    const uint8_t* p = &TEXT_PAGES[TEXT_PAGE_TABLE[page]];
    int lines = 0;
    bool has_text = false;
    while (*p != PAGE_END) {
      std::string line;
      while (*p != PAGE_CARRIAGE_RETURN && *p != PAGE_END) {
        EXPECT_NE(*p, PAGE_LINE_FEED) << "page " << page;
        EXPECT_NE(std::find(FONT_CHAR_MAP.begin(), FONT_CHAR_MAP.end() - 1, *p),
                  FONT_CHAR_MAP.end() - 1)
            << "page " << page << " has code " << int(*p);
        line.push_back(static_cast<char>(*p++));
      }
      ASSERT_EQ(p[0], PAGE_CARRIAGE_RETURN) << "page " << page << " line " << lines;
      ASSERT_EQ(p[1], PAGE_LINE_FEED) << "page " << page << " line " << lines;
      p += 2;
      ++lines;
      EXPECT_LE(line.size(), 40u) << "page " << page << ": " << line;
      const size_t first = line.find_first_not_of(' ');
      if (first == std::string::npos) {
        EXPECT_TRUE(line.empty()) << "page " << page << ": blank lines carry no spaces";
        continue;
      }
      has_text = true;
      const size_t text = line.find_last_not_of(' ') + 1 - first;
      EXPECT_EQ(first, (40 - text) / 2) << "page " << page << ": " << line;
      EXPECT_EQ(first + text, line.size()) << "page " << page << ": no trailing spaces";
    }
    EXPECT_TRUE(has_text) << "page " << page;
    // Lines 0 to 26: the band covers the lower half of line 27 once a page stands.
    EXPECT_LE(lines, 27) << "page " << page;
  }
}

}  // namespace
