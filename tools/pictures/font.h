#pragma once
// The display face for the pictures' lettering: bold geometric capitals drawn as strokes of
// even weight on a grid 6 units high, with chamfered corners. Each glyph is a set of
// polylines; the stroke is given its width when the lettering is laid out.

#include <string>
#include <vector>

namespace pictures {

struct Point2 {
  double x = 0, y = 0;  // grid units, y down from the cap line
};

struct Glyph {
  std::vector<std::vector<Point2>> strokes;
  double width = 0;  // of the stroke centre lines
};

inline constexpr double GLYPH_HEIGHT = 6.0;

// The glyph of a capital, digit or punctuation mark; a space has no strokes.
const Glyph& glyph(char c);

}  // namespace pictures
