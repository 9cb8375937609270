#pragma once
// Turns the current object's vertices into screen offsets once a frame: three plane rotations
// by the scene's three angles, then a perspective division whose distance term carries the
// zoom. 16-bit arithmetic with 8.8 factors throughout; the truncations decide the pixels.

#include <array>
#include <cstdint>

namespace show {

inline constexpr int32_t PROJECTION_NUMERATOR = 81920;  // 14000h
inline constexpr int16_t PROJECTION_OFFSET = 640;       // 280h
inline constexpr uint16_t MAX_OBJECT_VERTICES = 500;

// floor(256 sin(2 pi i / 256)): a full turn in 0 to 255, its first quarter again in 256 to 319,
// so that entry a + 64 is the cosine of angle a. Entry 256 is -1, the floor of the sine of a
// full turn in double precision: the cosine of angle 192 is -1/256, not 0. Written at build
// time by tools/sine_tables.
inline constexpr int ROTATION_SINE_ENTRIES = 320;
extern const std::array<int16_t, ROTATION_SINE_ENTRIES> ROTATION_SINE;

// Rows and columns from the screen centre; z is the rotated depth, not scaled.
struct ProjectedVertex {
  int16_t y;
  int16_t x;
  int16_t z;
};

extern std::array<ProjectedVertex, MAX_OBJECT_VERTICES> projected_vertices;

struct RotatedPair {
  int16_t p;
  int16_t q;
};

// p sin t + q cos t and q sin t - p cos t, with t the angle's low 8 bits in 256ths of a turn.
RotatedPair rotate_pair(int16_t p, int16_t q, uint16_t angle);
// Scales y and x by 81920 / (640 + z + distance); z is returned unchanged.
ProjectedVertex project_vertex(int16_t y, int16_t x, int16_t z);
// Every vertex of the current object into projected_vertices, with the scene's angles and
// distance.
void transform_vertices();

}  // namespace show
