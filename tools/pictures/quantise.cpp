/*
 * Reduces a picture to a small palette of 6-bit colours and dithers it to indices. Pixels are
 * scaled to DAC units, median cut picks starting colours, k-means refines them, and the results
 * are rounded, stripped of duplicates and sorted. Only then are pixels matched, because the
 * indices depend on the final order. Indices are stored in bytes, so `colours` must not exceed
 * 256.
 */
#include "tools/pictures/quantise.h"

#include <algorithm>
#include <numeric>

namespace pictures {

namespace {

// Working colours are in DAC units, 0 to 63.
struct Box {
  std::vector<Vec3> points;
  double error = 0;  // sum of squared distances from the mean
  Vec3 mean;
};

double component(const Vec3& v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

Box make_box(std::vector<Vec3> points) {
  Box b;
  b.points = std::move(points);
  for (const Vec3& p : b.points) b.mean += p;
  // The divisor is at least 1, so an empty box gets a zero mean and no error.
  b.mean = b.mean / double(std::max<size_t>(1, b.points.size()));
  for (const Vec3& p : b.points) {
    const Vec3 d = p - b.mean;
    b.error += dot(d, d);
  }
  return b;
}

// Splits boxes at the median of their widest axis, always the box with the largest error.
std::vector<Vec3> median_cut(const std::vector<Vec3>& colours, int count) {
  std::vector<Box> boxes;
  boxes.push_back(make_box(colours));
  while (static_cast<int>(boxes.size()) < count) {
    const auto worst = std::max_element(
        boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.error < b.error; });
    // When the worst box cannot be split usefully, no other can, so a picture with few distinct
    // colours yields fewer than `count` means.
    if (worst->points.size() < 2 || worst->error <= 0) break;
    // The box is moved out first, because erasing shifts the vector and invalidates the iterator.
    Box box = std::move(*worst);
    boxes.erase(worst);
    int axis = 0;
    double widest = -1;
    for (int a = 0; a < 3; ++a) {
      double lo = 1e9, hi = -1e9;
      for (const Vec3& p : box.points) {
        lo = std::min(lo, component(p, a));
        hi = std::max(hi, component(p, a));
      }
      if (hi - lo > widest) {
        widest = hi - lo;
        axis = a;
      }
    }
    std::vector<Vec3>& pts = box.points;
    // At least two points remain here, so neither half is empty: five points split into two and
    // three. Points with equal values may fall on both sides.
    const size_t half = pts.size() / 2;
    // Only the division about the median matters, so a full sort is not needed.
    std::nth_element(
        pts.begin(), pts.begin() + static_cast<long>(half), pts.end(),
        [axis](const Vec3& a, const Vec3& b) { return component(a, axis) < component(b, axis); });
    boxes.push_back(
        make_box(std::vector<Vec3>(pts.begin(), pts.begin() + static_cast<long>(half))));
    boxes.push_back(make_box(std::vector<Vec3>(pts.begin() + static_cast<long>(half), pts.end())));
  }
  std::vector<Vec3> means;
  for (const Box& b : boxes) means.push_back(b.mean);
  return means;
}

// On a tie the lowest index wins.
int nearest(const std::vector<Vec3>& palette, const Vec3& c) {
  int best = 0;
  double best_d = 1e30;
  for (size_t i = 0; i < palette.size(); ++i) {
    const Vec3 d = palette[i] - c;
    const double dist = dot(d, d);
    if (dist < best_d) {
      best_d = dist;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void k_means(std::vector<Vec3>& centres, const std::vector<Vec3>& colours, int iterations) {
  std::vector<int> owner(colours.size());
  for (int it = 0; it < iterations; ++it) {
    std::vector<Vec3> sum(centres.size());
    std::vector<int> n(centres.size(), 0);
    for (size_t i = 0; i < colours.size(); ++i) {
      owner[i] = nearest(centres, colours[i]);
      sum[owner[i]] += colours[i];
      ++n[owner[i]];
    }
    for (size_t c = 0; c < centres.size(); ++c) {
      // A centre that owns no colours stays where it is, which also avoids dividing by zero.
      if (n[c] > 0) centres[c] = sum[c] / double(n[c]);
    }
  }
}

Vec3 to_dac(const Vec3& display) {
  return clamp01(display) * 63.0;
}

}  // namespace

Indexed quantise(const Image& image, int colours, double noise) {
  std::vector<Vec3> samples;
  samples.reserve(image.pixels.size());
  for (const Vec3& p : image.pixels) samples.push_back(to_dac(p));

  // Entry 0 is black and kept so; the others are fitted to the picture.
  std::vector<Vec3> centres = median_cut(samples, colours - 1);
  k_means(centres, samples, 10);
  std::vector<Vec3> palette{Vec3{0, 0, 0}};
  for (const Vec3& c : centres) {
    // Rounding to whole DAC levels can make centres coincide, with each other or with black: 19.8
    // and 20.4 both become 20. Duplicates are dropped, so the palette may end up shorter than
    // `colours`.
    const Vec3 r{std::round(c.x), std::round(c.y), std::round(c.z)};
    if (std::find_if(palette.begin(), palette.end(), [&](const Vec3& q) {
          return q.x == r.x && q.y == r.y && q.z == r.z;
        }) == palette.end()) {
      palette.push_back(r);
    }
  }
  // Dark to light, so that the palette reads well in a viewer.
  std::stable_sort(palette.begin() + 1, palette.end(), [](const Vec3& a, const Vec3& b) {
    return a.x * 0.3 + a.y * 0.59 + a.z * 0.11 < b.x * 0.3 + b.y * 0.59 + b.z * 0.11;
  });

  Indexed out;
  out.pixels.assign(image.pixels.size(), 0);
  for (size_t i = 0; i < palette.size(); ++i) {
    // The values are already whole numbers from 0 to 63, so the casts lose nothing.
    out.palette[i * 3 + 0] = static_cast<uint8_t>(palette[i].x);
    out.palette[i * 3 + 1] = static_cast<uint8_t>(palette[i].y);
    out.palette[i * 3 + 2] = static_cast<uint8_t>(palette[i].z);
  }

  // Serpentine Floyd-Steinberg, with the carried error bounded so that it cannot run away.
  std::vector<Vec3> error_now(WIDTH + 2), error_next(WIDTH + 2);
  for (int y = 0; y < HEIGHT; ++y) {
    const bool forward = (y % 2) == 0;
    // After the swap this buffer still holds the errors of the row just finished, so it must be
    // cleared before it collects new ones.
    std::fill(error_next.begin(), error_next.end(), Vec3{});
    for (int step = 0; step < WIDTH; ++step) {
      const int x = forward ? step : WIDTH - 1 - step;
      const int dir = forward ? 1 : -1;
      // A little triangular noise breaks the contours that plain error diffusion leaves where
      // a gradient passes exactly through a palette colour.
      const uint32_t h = hash32(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 0xD17u);
      // The sum of two uniform values less 1 lies between -1 and 1 and is most often near 0, so
      // noise of 0.6 moves a colour by less than 0.6 DAC units. All three components get the same
      // shift.
      const double n = (unit(h) + unit(hash32(h)) - 1.0) * noise;
      Vec3 want = samples[static_cast<size_t>(y) * WIDTH + x] + error_now[x + 1] + Vec3{n, n, n};
      // The limits reach 4 units beyond the DAC range, so some carried error survives at black and
      // at full brightness.
      want = Vec3{std::clamp(want.x, -4.0, 67.0), std::clamp(want.y, -4.0, 67.0),
                  std::clamp(want.z, -4.0, 67.0)};
      const int index = nearest(palette, want);
      out.pixels[static_cast<size_t>(y) * WIDTH + x] = static_cast<uint8_t>(index);
      // Only small errors travel: a large one would throw stray colours into smooth areas.
      Vec3 e = want - palette[index];
      e = Vec3{std::clamp(e.x, -2.5, 2.5), std::clamp(e.y, -2.5, 2.5), std::clamp(e.z, -2.5, 2.5)};
      // The weights add up to 16/16, so the whole clamped error is passed on: 1.6 becomes 0.7
      // ahead, then 0.3 behind, 0.5 below and 0.1 ahead in the next row. Using dir mirrors the
      // pattern on rows that run right to left.
      error_now[x + 1 + dir] += e * (7.0 / 16);
      error_next[x + 1 - dir] += e * (3.0 / 16);
      error_next[x + 1] += e * (5.0 / 16);
      error_next[x + 1 + dir] += e * (1.0 / 16);
    }
    std::swap(error_now, error_next);
  }
  // This counts the indices that pixels use, which can be fewer than the palette's entries; black
  // counts only if some pixel has it.
  std::vector<bool> seen(256, false);
  for (uint8_t p : out.pixels) seen[p] = true;
  out.colours_used = static_cast<int>(std::count(seen.begin(), seen.end(), true));
  return out;
}

}  // namespace pictures
