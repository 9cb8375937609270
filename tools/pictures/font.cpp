/*
 * Turns a text table of polylines into glyphs and hands them out by character. The table is parsed
 * once, on the first lookup, into a static map that is not changed afterwards, so returned
 * references stay valid. A malformed point or a character without an entry ends the program with
 * status 1.
 */
#include "tools/pictures/font.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace pictures {

namespace {

// Polylines of x,y points; "|" starts a new stroke. Corners are cut at one unit.
const std::map<char, const char*> SHAPES = {
    {'A', "0,6 0,1.2 1.2,0 2.8,0 4,1.2 4,6 | 0,3.5 4,3.5"},
    {'B', "0,3 2.8,3 3.8,2 3.8,1 2.8,0 0,0 0,6 3,6 4,5 4,4 3,3"},
    {'C', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"},
    {'D', "0,0 3,0 4,1 4,5 3,6 0,6 0,0"},
    {'E', "4,0 0,0 0,6 4,6 | 0,3 3,3"},
    {'F', "4,0 0,0 0,6 | 0,3 3,3"},
    {'G', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.2 2.2,3.2"},
    {'H', "0,0 0,6 | 4,0 4,6 | 0,3 4,3"},
    {'I', "0,0 0,6"},
    {'K', "0,0 0,6 | 0,3.3 1,3.3 4,0 | 1,3.3 4,6"},
    {'L', "0,0 0,6 4,6"},
    {'M', "0,6 0,0 2.5,2.5 5,0 5,6"},
    {'N', "0,6 0,0 4,6 4,0"},
    {'O', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
    {'P', "0,6 0,0 3,0 4,1 4,2.4 3,3.4 0,3.4"},
    {'R', "0,6 0,0 3,0 4,1 4,2.4 3,3.4 0,3.4 | 2,3.4 4,6"},
    {'S', "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5"},
    {'T', "0,0 4,0 | 2,0 2,6"},
    {'U', "0,0 0,5 1,6 3,6 4,5 4,0"},
    {'V', "0,0 2,6 4,0"},
    {'W', "0,0 0,6 2.5,3.5 5,6 5,0"},
    {'Y', "0,0 2,3 4,0 | 2,3 2,6"},
    {'!', "0,0 0,3.8 | 0,5.9 0,6"},
    {'.', "0,5.9 0,6"},
    {'-', "0,3 2.5,3"},
};

// The width is the largest x in any stroke, starting from 0: 'M' gets 5 and 'I' gets 0. The
// thickness of the strokes is not included.
Glyph parse(const char* text) {
  Glyph g;
  std::istringstream in(text);
  std::string token;
  // Points go to strokes.back(), so one stroke must exist before the first point.
  g.strokes.emplace_back();
  while (in >> token) {
    // The bar counts only as a token of its own, so the spaces round it in the table are needed.
    if (token == "|") {
      g.strokes.emplace_back();
      continue;
    }
    Point2 p;
    if (std::sscanf(token.c_str(), "%lf,%lf", &p.x, &p.y) != 2) {
      std::fprintf(stderr, "pictures: bad glyph point '%s'\n", token.c_str());
      std::exit(1);
    }
    g.strokes.back().push_back(p);
    g.width = std::max(g.width, p.x);
  }
  return g;
}

}  // namespace

const Glyph& glyph(char c) {
  static const std::map<char, Glyph> glyphs = [] {
    std::map<char, Glyph> m;
    for (const auto& [ch, text] : SHAPES) m[ch] = parse(text);
    // A space has no strokes but still advances the line by 2.5 grid units.
    m[' '] = Glyph{{}, 2.5};
    return m;
  }();
  const auto it = glyphs.find(c);
  if (it == glyphs.end()) {
    std::fprintf(stderr, "pictures: no glyph for '%c'\n", c);
    std::exit(1);
  }
  return it->second;
}

}  // namespace pictures
