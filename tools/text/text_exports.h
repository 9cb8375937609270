#pragma once
// The end text in ordinary formats: the font as a PNG sheet, the pages as plain text.

#include <string>
#include <vector>

#include "tools/text/text_format.h"

namespace text_tool {

// All glyphs in map order, 16 to a row, magenta ink on black as the writer shows them; an
// indexed PNG of 256 x 64 pixels.
void write_font_png(const std::string& path, const std::vector<Glyph>& glyphs);

// The typeset pages in UTF-8, as they stand on the screen, one after another, each ended by a
// form feed line.
void write_pages_text(const std::string& path, const std::vector<std::vector<uint8_t>>& pages);

}  // namespace text_tool
