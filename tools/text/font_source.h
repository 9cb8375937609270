#pragma once
// The font's source: a text file of ASCII-art glyphs, and the FontGlyph bytes built from it.

#include <string>
#include <vector>

#include "tools/text/text_format.h"

namespace text_tool {

// Reads the glyphs of `path`: comment lines start with ';', blank lines are ignored, each glyph
// is a line "glyph XX name" (XX its character code in hex) and 16 rows of 16 characters, '#'
// for ink and '.' for blank. The glyphs must come in the character map's order.
std::vector<Glyph> read_font(const std::string& path);

// FontGlyph bytes: per row, pixels 8 to 15 first, then pixels 0 to 7, bit 7 of each byte the
// leftmost of its eight.
std::vector<uint8_t> encode_glyphs(const std::vector<Glyph>& glyphs);

}  // namespace text_tool
