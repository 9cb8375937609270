#pragma once
// Lettering laid out on the 320 x 240 canvas from the stroke font, as a signed distance: the
// distance from a point to the edge of the letters, negative inside. Bevels, outlines,
// shadows and glows are all drawn from that distance and its direction.

#include <string>
#include <vector>

#include "tools/pictures/font.h"

namespace pictures {

struct TextStyle {
  double cap_height = 20;  // canvas units from the top of the strokes to their bottom
  double weight = 0.65;    // stroke half-width in grid units
  double spacing = 1.1;    // grid units between glyphs, edge to edge
  double slant = 0.0;      // horizontal shift per unit of height (italic)
};

struct TextSample {
  double distance = 1e9;  // canvas units; negative inside
  double nx = 0, ny = 0;  // outward direction of the nearest edge (canvas, y down)
  double height = 0;      // 0 at the top of the line, 1 at its bottom
  int glyph_index = -1;   // which character of the line is nearest
};

class TextLine {
 public:
  // Lays out `text` centred on `centre_x` with its top at `top` (canvas units).
  TextLine(const std::string& text, double centre_x, double top, const TextStyle& style);

  TextSample sample(double X, double Y) const;
  double top() const { return top_; }
  double bottom() const { return top_ + style_.cap_height; }
  double left() const { return left_; }
  double right() const { return right_; }
  // Canvas position of a grid point of the n-th character (for placing glints).
  Point2 point_of(int character, double gx, double gy) const;

 private:
  struct Segment {
    double ax, ay, bx, by;
    int glyph;
  };
  // The segments of one stroke of the n-th character, in canvas units.
  void add_stroke(int character, const std::vector<Point2>& stroke);

  std::vector<Segment> segments_;
  std::vector<double> origins_;  // grid x of each character's origin
  TextStyle style_;
  double top_ = 0, left_ = 0, right_ = 0, scale_ = 1, radius_ = 1;
};

}  // namespace pictures
