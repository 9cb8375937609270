#pragma once
// Small vector maths, hashing and noise for the picture renderer. Everything is plain double
// arithmetic, so the same build gives the same pictures on every run.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pictures {

struct Vec3 {
  double x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(double s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(const Vec3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
};

inline constexpr Vec3 operator*(double s, const Vec3& v) {
  return v * s;
}
inline constexpr double dot(const Vec3& a, const Vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Vec3& v) {
  return std::sqrt(dot(v, v));
}
inline Vec3 normalize(const Vec3& v) {
  return v / length(v);
}
inline Vec3 reflect(const Vec3& d, const Vec3& n) {
  return d - n * (2 * dot(d, n));
}
inline Vec3 mix(const Vec3& a, const Vec3& b, double t) {
  return a + (b - a) * t;
}
inline double mix(double a, double b, double t) {
  return a + (b - a) * t;
}
inline double clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}
inline double smoothstep(double e0, double e1, double x) {
  const double t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline Vec3 clamp01(const Vec3& v) {
  return {clamp01(v.x), clamp01(v.y), clamp01(v.z)};
}
// A colour from 8-bit-style components, for writing palettes of intent.
inline constexpr Vec3 rgb(int r, int g, int b) {
  return {r / 255.0, g / 255.0, b / 255.0};
}

inline constexpr double PI = 3.14159265358979323846;

// Integer hash (a 32-bit avalanche), and uniform values in [0, 1) from it.
inline uint32_t hash32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}
inline uint32_t hash32(uint32_t a, uint32_t b) {
  return hash32(a * 0x9E3779B9u ^ hash32(b));
}
inline uint32_t hash32(uint32_t a, uint32_t b, uint32_t c) {
  return hash32(hash32(a, b), c);
}
inline double unit(uint32_t h) {
  return (h >> 8) * (1.0 / 16777216.0);
}

// Smooth value noise in two dimensions, in [0, 1].
inline double value_noise(double x, double y, uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  const double tx = x - fx, ty = y - fy;
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto at = [&](int32_t i, int32_t j) {
    return unit(hash32(static_cast<uint32_t>(i), static_cast<uint32_t>(j), seed));
  };
  return mix(mix(at(ix, iy), at(ix + 1, iy), sx), mix(at(ix, iy + 1), at(ix + 1, iy + 1), sx), sy);
}

// Fractal sum of value noise, roughly in [0, 1].
inline double fbm(double x, double y, int octaves, uint32_t seed) {
  double sum = 0, amplitude = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * value_noise(x, y, seed + static_cast<uint32_t>(i) * 101u);
    norm += amplitude;
    amplitude *= 0.5;
    // Rotate a little between octaves so the lattice does not show.
    const double nx = 1.6 * x + 1.2 * y, ny = -1.2 * x + 1.6 * y;
    x = nx + 17.0;
    y = ny + 31.0;
  }
  return sum / norm;
}

}  // namespace pictures
