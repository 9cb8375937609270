/*
 * Reads the page text into lines of character codes, then lays each page out as a byte stream.
 * read_pages trims and decodes every text line before measuring it, and checks a page's length
 * only once the page is closed. Faults throw SourceError with the file and line. encode_page
 * relies on those limits and does not repeat them.
 */
#include "tools/text/page_source.h"

#include <fstream>

namespace text_tool {

namespace {

std::string where(const std::string& path, int line) {
  return path + ":" + std::to_string(line);
}

// The line's character codes, with the three accented capitals decoded from UTF-8.
std::vector<uint8_t> decode_line(const std::string& text, const std::string& at) {
  std::vector<uint8_t> codes;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<uint8_t>(text[i]);
    uint8_t code = byte;
    // The accented capitals take two bytes, and ++i below consumes the second. A C3h that ends the
    // line fails this test and is refused as an unknown character.
    if (byte == 0xC3 && i + 1 < text.size()) {
      switch (static_cast<uint8_t>(text[++i])) {
        case 0x85:
          code = 0x8F;
          break;  // A with ring
        case 0x84:
          code = 0x8E;
          break;  // A with diaeresis
        case 0x96:
          code = 0x99;
          break;  // O with diaeresis
        default:
          throw SourceError(at + ": only the accented capitals A, A and O are in the font");
      }
    } else if (byte >= 0x80 || !in_font(byte)) {
      throw SourceError(at + ": the font has no glyph for '" + std::string(1, text[i]) + "'");
    }
    codes.push_back(code);
  }
  return codes;
}

// Strips spaces only; a line of nothing but spaces becomes empty and so counts as blank.
std::string trim(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<Page> read_pages(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw SourceError(path + ": cannot open the page source");
  std::vector<Page> pages;
  std::string line;
  int number = 0;
  int page_start = 0;
  // Closes the page being read, at the next "===" line and again at the end of the input. Before
  // the first page there is nothing to close.
  auto finish_page = [&] {
    if (pages.empty()) return;
    Page& page = pages.back();
    while (!page.empty() && page.back().empty()) page.pop_back();
    // Checked after the trailing blank lines are gone, so they never make a page too long. The
    // message counts lines from zero.
    if (page.size() > PAGE_LINES) {
      throw SourceError(where(path, page_start) + ": the page has text on line " +
                        std::to_string(page.size() - 1) + "; the last line shown whole is " +
                        std::to_string(PAGE_LINES - 1));
    }
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Tested on the untrimmed line, so '#' marks a comment only in the first column; after a space
    // it is page text. The same holds for "===".
    if (!line.empty() && line[0] == '#') continue;
    if (line.rfind("===", 0) == 0) {
      finish_page();
      pages.emplace_back();
      page_start = number;
      continue;
    }
    const std::string text = trim(line);
    if (pages.empty()) {
      if (text.empty()) continue;
      throw SourceError(where(path, number) + ": text before the first \"===\" page line");
    }
    std::vector<uint8_t> codes = decode_line(text, where(path, number));
    // Counts codes, not bytes, so an accented capital takes one column.
    if (codes.size() > PAGE_COLUMNS) {
      throw SourceError(where(path, number) + ": " + std::to_string(codes.size()) +
                        " columns; a line holds 40");
    }
    pages.back().push_back(std::move(codes));
  }
  finish_page();
  return pages;
}

std::vector<uint8_t> encode_page(const Page& page) {
  std::vector<uint8_t> bytes;
  for (const auto& line : page) {
    // A line of 7 codes gets (40 - 7) / 2 = 16 spaces, the odd column falling on the right. The
    // line must not exceed PAGE_COLUMNS, or the unsigned subtraction would wrap.
    if (!line.empty()) bytes.insert(bytes.end(), (PAGE_COLUMNS - line.size()) / 2, ' ');
    bytes.insert(bytes.end(), line.begin(), line.end());
    bytes.push_back(CARRIAGE_RETURN);
    bytes.push_back(LINE_FEED);
  }
  bytes.push_back(PAGE_END);
  return bytes;
}

}  // namespace text_tool
