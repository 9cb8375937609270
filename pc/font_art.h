#pragma once
// Building the machine's fonts at compile time from glyphs drawn as text.
//
// A glyph is drawn as rows of eight characters, '#' for ink and '.' for paper, top row first.
// The box-drawing (B3h-DAh) and block (B0h-B2h, DBh-DFh) characters are constructed from
// their line layout so that every joint meets; accented letters are composed from a base
// letter and an accent drawn above it.

#include <array>
#include <cstddef>
#include <cstdint>

namespace pc::font_art {

struct Glyph {
  uint8_t code;
  const char* art;  // height * 8 characters
};

// An accented letter: the rows of `base` with `accent` (rows of art, from `accent_row` down)
// drawn over it.
struct Composed {
  uint8_t code;
  uint8_t base;
  const char* accent;
  int accent_row;
};

template <int H>
using Table = std::array<uint8_t, 256 * H>;

constexpr uint8_t row_bits(const char* row) {
  uint8_t b = 0;
  for (int x = 0; x < 8; ++x) {
    if (row[x] == '#') b = static_cast<uint8_t>(b | (0x80 >> x));
  }
  return b;
}

constexpr size_t length(const char* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// Box drawing: each of the 40 characters as its arms up, down, left, right; 0 none,
// 1 single, 2 double.
struct Box {
  uint8_t code;
  uint8_t up, down, left, right;
};
inline constexpr Box kBoxes[] = {
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0},
    {0xB7, 0, 2, 1, 0}, {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0},
    {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0}, {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0},
    {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1}, {0xC2, 0, 1, 1, 1},
    {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2},
    {0xCB, 0, 2, 2, 2}, {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2},
    {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1}, {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1},
    {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2}, {0xD6, 0, 2, 0, 1},
    {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
};

// The arms are solid bands (vertical: columns 3-4 single, 2-6 double; horizontal: the middle
// row single, the rows either side of it double) meeting in a centre block; a double band
// keeps only its outline, two columns wide at the sides and one row at top and bottom, which
// turns the corners and tees of the double lines correctly.
template <int H>
constexpr void draw_box(Table<H>& t, const Box& b) {
  constexpr int m = H / 2 - 1;
  const int tv = b.up > b.down ? b.up : b.down;
  const int th = b.left > b.right ? b.left : b.right;
  const int c_left = tv == 2 ? 2 : 3, c_right = tv == 2 ? 6 : 4;
  const int c_top = th == 2 ? m - 1 : m, c_bottom = th == 2 ? m + 1 : m;
  bool shape[H][8] = {};
  bool outline[H][8] = {};
  auto fill = [&](int x0, int x1, int y0, int y1, bool is_double) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        shape[y][x] = true;
        if (is_double) outline[y][x] = true;
      }
    }
  };
  if (b.up) fill(b.up == 2 ? 2 : 3, b.up == 2 ? 6 : 4, 0, c_bottom, b.up == 2);
  if (b.down) fill(b.down == 2 ? 2 : 3, b.down == 2 ? 6 : 4, c_top, H - 1, b.down == 2);
  if (b.left) fill(0, c_right, b.left == 2 ? m - 1 : m, b.left == 2 ? m + 1 : m, b.left == 2);
  if (b.right) fill(c_left, 7, b.right == 2 ? m - 1 : m, b.right == 2 ? m + 1 : m, b.right == 2);
  auto inside = [&](int x, int y) {
    if (x < 0 || x > 7 || y < 0 || y >= H) return true;  // the arm runs on into the next cell
    return shape[y][x];
  };
  for (int y = 0; y < H; ++y) {
    uint8_t bits = 0;
    for (int x = 0; x < 8; ++x) {
      if (!shape[y][x]) continue;
      bool ink = !outline[y][x];
      for (int dy = -1; dy <= 1 && !ink; ++dy) {
        for (int dx = -2; dx <= 2 && !ink; ++dx) ink = !inside(x + dx, y + dy);
      }
      // A single line crossing a double one runs straight through it.
      if (b.left == 1 && b.right == 1 && y == m) ink = true;
      if (b.up == 1 && b.down == 1 && (x == 3 || x == 4)) ink = true;
      if (ink) bits = static_cast<uint8_t>(bits | (0x80 >> x));
    }
    t[b.code * H + y] = bits;
  }
}

template <int H>
constexpr void draw_blocks(Table<H>& t) {
  for (int y = 0; y < H; ++y) {
    const bool odd = y & 1;
    t[0xB0 * H + y] = odd ? 0x22 : 0x88;  // light shade
    t[0xB1 * H + y] = odd ? 0x55 : 0xAA;  // medium shade
    t[0xB2 * H + y] = odd ? 0xDD : 0x77;  // dark shade
    t[0xDB * H + y] = 0xFF;               // full block
    t[0xDC * H + y] = y >= H / 2 ? 0xFF : 0x00;
    t[0xDD * H + y] = 0xF0;
    t[0xDE * H + y] = 0x0F;
    t[0xDF * H + y] = y < H / 2 ? 0xFF : 0x00;
  }
}

template <int H, size_t N, size_t M>
constexpr Table<H> build(const Glyph (&glyphs)[N], const Composed (&composed)[M]) {
  Table<H> t{};
  for (const Box& b : kBoxes) draw_box<H>(t, b);
  draw_blocks<H>(t);
  for (const Glyph& g : glyphs) {
    if (length(g.art) != static_cast<size_t>(H) * 8) throw "glyph art of the wrong size";
    for (int y = 0; y < H; ++y) t[g.code * H + y] = row_bits(g.art + 8 * y);
  }
  for (const Composed& c : composed) {
    const size_t rows = length(c.accent) / 8;
    for (int y = 0; y < H; ++y) t[c.code * H + y] = t[c.base * H + y];
    for (size_t y = 0; y < rows; ++y) {
      t[c.code * H + c.accent_row + y] |= row_bits(c.accent + 8 * y);
    }
  }
  return t;
}

// Fills every character that a 16-line font leaves blank from the 8-line one, repeating rows
// so that its capitals (rows 0-6) cover rows 2-11, its small letters start on row 5 and its
// descender row covers rows 12-13.
constexpr Table<16> derive_tall(Table<16> tall, const Table<8>& small) {
  constexpr int kSource[16] = {-1, -1, 0, 1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 7, -1, -1};
  for (int c = 0; c < 256; ++c) {
    bool blank = true;
    for (int y = 0; y < 16; ++y) blank = blank && tall[c * 16 + y] == 0;
    if (!blank) continue;
    for (int y = 0; y < 16; ++y) {
      tall[c * 16 + y] = kSource[y] < 0 ? uint8_t{0} : small[c * 8 + kSource[y]];
    }
  }
  return tall;
}

}  // namespace pc::font_art

// Spells out a built table as an initialiser list, for the fonts' plain array definitions.
#define RETRACE_FONT_1(t, i) t[(i)]
#define RETRACE_FONT_4(t, i) \
  RETRACE_FONT_1(t, i), RETRACE_FONT_1(t, i + 1), RETRACE_FONT_1(t, i + 2), RETRACE_FONT_1(t, i + 3)
#define RETRACE_FONT_16(t, i)                                               \
  RETRACE_FONT_4(t, i), RETRACE_FONT_4(t, i + 4), RETRACE_FONT_4(t, i + 8), \
      RETRACE_FONT_4(t, i + 12)
#define RETRACE_FONT_64(t, i)                                                    \
  RETRACE_FONT_16(t, i), RETRACE_FONT_16(t, i + 16), RETRACE_FONT_16(t, i + 32), \
      RETRACE_FONT_16(t, i + 48)
#define RETRACE_FONT_256(t, i)                                                    \
  RETRACE_FONT_64(t, i), RETRACE_FONT_64(t, i + 64), RETRACE_FONT_64(t, i + 128), \
      RETRACE_FONT_64(t, i + 192)
#define RETRACE_FONT_1024(t, i)                                                       \
  RETRACE_FONT_256(t, i), RETRACE_FONT_256(t, i + 256), RETRACE_FONT_256(t, i + 512), \
      RETRACE_FONT_256(t, i + 768)
#define RETRACE_FONT_2048(t) RETRACE_FONT_1024(t, 0), RETRACE_FONT_1024(t, 1024)
#define RETRACE_FONT_4096(t)                                                       \
  RETRACE_FONT_1024(t, 0), RETRACE_FONT_1024(t, 1024), RETRACE_FONT_1024(t, 2048), \
      RETRACE_FONT_1024(t, 3072)
