/*
 * Lays a line of text out as line segments on the canvas, then answers distance queries against
 * them. The constructor fixes scale, origins and left edge first, because point_of, which
 * add_stroke uses to place the segments, reads all three. Sampling only reads this state.
 */
#include "tools/pictures/lettering.h"

#include <cmath>

namespace pictures {

TextLine::TextLine(const std::string& text, double centre_x, double top, const TextStyle& style)
    : style_(style), top_(top) {
  // The strokes' outer edges span the cap height: 6 grid units plus a stroke radius each side.
  scale_ = style.cap_height / (GLYPH_HEIGHT + 2 * style.weight);
  // With a cap height of 25 and a weight of 0.7, the scale is 25 / 7.4, about 3.38, and the radius
  // about 2.36 canvas units.
  radius_ = style.weight * scale_;
  double x = 0;
  for (char c : text) {
    const Glyph& g = glyph(c);
    origins_.push_back(x);
    x += g.width + 2 * style.weight + style.spacing;
  }
  // The loop also added spacing after the last glyph; it is taken off so that the line centres
  // properly.
  const double total = (x - style.spacing) * scale_;
  left_ = centre_x - total / 2;
  right_ = centre_x + total / 2;
  for (size_t i = 0; i < text.size(); ++i) {
    for (const auto& stroke : glyph(text[i]).strokes) add_stroke(static_cast<int>(i), stroke);
  }
}

// Consecutive points make segments; a stroke of one point is a dot.
void TextLine::add_stroke(int character, const std::vector<Point2>& stroke) {
  for (size_t k = 0; k < stroke.size(); ++k) {
    const Point2 a = point_of(character, stroke[k].x, stroke[k].y);
    const Point2 b =
        k + 1 < stroke.size() ? point_of(character, stroke[k + 1].x, stroke[k + 1].y) : a;
    // The last point of a longer stroke starts no segment; a lone point gives one of zero length.
    if (k + 1 < stroke.size() || stroke.size() == 1) {
      segments_.push_back({a.x, a.y, b.x, b.y, character});
    }
  }
}

Point2 TextLine::point_of(int character, double gx, double gy) const {
  const double ox = origins_[static_cast<size_t>(character)] + style_.weight;
  // The lean is zero at the baseline (gy = 6) and greatest at the top.
  const double lean = style_.slant * (GLYPH_HEIGHT - gy);
  return {left_ + (ox + gx + lean) * scale_, top_ + (gy + style_.weight) * scale_};
}

TextSample TextLine::sample(double X, double Y) const {
  TextSample s;
  double best = 1e18;
  double cx = X, cy = Y;
  for (const Segment& g : segments_) {
    const double dx = g.bx - g.ax, dy = g.by - g.ay;
    const double len2 = dx * dx + dy * dy;
    // A dot has zero length, so t is set to 0 rather than divided by zero.
    double t = len2 > 0 ? ((X - g.ax) * dx + (Y - g.ay) * dy) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const double px = g.ax + dx * t, py = g.ay + dy * t;
    const double d2 = (X - px) * (X - px) + (Y - py) * (Y - py);
    if (d2 < best) {
      best = d2;
      cx = px;
      cy = py;
      s.glyph_index = g.glyph;
    }
  }
  const double d = std::sqrt(best);
  // With no segments, best stays at 1e18, so the distance is about 1e9 and glyph_index stays -1.
  s.distance = d - radius_;
  // On a centre line the direction is undefined, and the normal stays zero.
  if (d > 1e-9) {
    s.nx = (X - cx) / d;
    s.ny = (Y - cy) / d;
  }
  s.height = (Y - top_) / style_.cap_height;
  return s;
}

}  // namespace pictures
