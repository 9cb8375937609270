#pragma once
// The pages' source: a plain text file, one page after another, and the TextPage bytes built
// from it.

#include <string>
#include <vector>

#include "tools/text/text_format.h"

namespace text_tool {

// Reads the pages of `path`. Lines starting with '#' are comments; a line starting with "==="
// begins a page (the rest of that line names it for the reader). Every other line is a line of
// the page, trimmed of surrounding spaces, in UTF-8 capitals; A with ring, A with diaeresis and
// O with diaeresis become their code page 437 codes. Blank lines at the end of a page are
// dropped, so pages may be separated by blank lines; blank lines at the top place the text.
// Faults (a character the font lacks, a line over 40 columns, text past line 26) are errors.
std::vector<Page> read_pages(const std::string& path);

// TextPage bytes: each line centred by leading spaces and ended by 0Dh 0Ah, the page by FFh.
std::vector<uint8_t> encode_page(const Page& page);

}  // namespace text_tool
