/*
 * Turns the text drawing of the font into checked glyphs, then into packed bytes. read_font works
 * line by line with rows_left as its state: at zero it expects a glyph header, otherwise the next
 * pixel row. Any fault throws SourceError, so a returned list is complete and in CHAR_MAP order.
 * encode_glyphs does no checking of its own.
 */
#include "tools/text/font_source.h"

#include <cstdio>
#include <fstream>

namespace text_tool {

namespace {

std::string where(const std::string& path, int line) {
  return path + ":" + std::to_string(line);
}

std::string hex(uint8_t code) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02X", code);
  return buffer;
}

}  // namespace

std::vector<Glyph> read_font(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw SourceError(path + ": cannot open the font source");
  std::vector<Glyph> glyphs;
  std::string line;
  int number = 0;
  int rows_left = 0;
  while (std::getline(in, line)) {
    ++number;
    // Without this, a file with CR LF line ends would have rows of 17 characters and be refused.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // While rows are due, blank and ';' lines are not skipped but refused as bad rows.
    if (rows_left > 0) {
      if (line.size() != GLYPH_SIZE || line.find_first_not_of(".#") != std::string::npos) {
        throw SourceError(where(path, number) + ": a glyph row is 16 characters of '.' and '#'");
      }
      // rows_left counts down from 16, so the index runs from 0 to 15.
      auto& row = glyphs.back().pixels[GLYPH_SIZE - rows_left];
      for (int x = 0; x < GLYPH_SIZE; ++x) row[x] = line[x] == '#';
      --rows_left;
      continue;
    }
    if (line.empty() || line[0] == ';') continue;
    unsigned code = 0;
    char name[64] = {};
    // One converted field is enough, so a glyph without a name is accepted and its name stays
    // empty. The width 63 leaves room for the closing null.
    if (std::sscanf(line.c_str(), "glyph %2x %63[^\n]", &code, name) < 1) {
      throw SourceError(where(path, number) + ": expected \"glyph XX name\"");
    }
    const size_t k = glyphs.size();
    // Tested before k is used to index CHAR_MAP.
    if (k >= GLYPH_COUNT) throw SourceError(where(path, number) + ": more than 53 glyphs");
    if (code != CHAR_MAP[k]) {
      throw SourceError(where(path, number) + ": glyph " + std::to_string(k) + " must be code " +
                        hex(CHAR_MAP[k]) + ", not " + hex(static_cast<uint8_t>(code)));
    }
    glyphs.push_back({static_cast<uint8_t>(code), name, {}});
    rows_left = GLYPH_SIZE;
  }
  if (rows_left > 0) throw SourceError(path + ": the last glyph has fewer than 16 rows");
  if (glyphs.size() != GLYPH_COUNT) {
    throw SourceError(path + ": " + std::to_string(glyphs.size()) + " glyphs, the font needs 53");
  }
  // The count check above guarantees that back() exists; the map's last glyph is taken to be the
  // space.
  for (const auto& row : glyphs.back().pixels) {
    for (bool ink : row) {
      if (ink) throw SourceError(path + ": the space glyph must be blank");
    }
  }
  return glyphs;
}

std::vector<uint8_t> encode_glyphs(const std::vector<Glyph>& glyphs) {
  std::vector<uint8_t> bytes;
  bytes.reserve(glyphs.size() * GLYPH_BYTES);
  for (const Glyph& glyph : glyphs) {
    for (const auto& row : glyph.pixels) {
      uint16_t word = 0;  // bit 15 is pixel 0
      for (int x = 0; x < GLYPH_SIZE; ++x) {
        // Ink in pixel 0 alone makes 8000h, stored as 00h 80h; in pixel 15 alone 0001h, stored as
        // 01h 00h.
        if (row[x]) word = static_cast<uint16_t>(word | (0x8000u >> x));
      }
      bytes.push_back(static_cast<uint8_t>(word));       // pixels 8 to 15
      bytes.push_back(static_cast<uint8_t>(word >> 8));  // pixels 0 to 7
    }
  }
  return bytes;
}

}  // namespace text_tool
