#include "scenes/objects/object_transform.h"

#include "platform/platform.h"
#include "scenes/objects/object_scene.h"
#include "show_base/shared.h"

namespace show {

namespace {
// Work of one vertex in instructions as the DOS build runs it (see cpu_work): three rotations
// of four products each, the division and two products of the projection, loads and stores.
constexpr uint32_t kVertexWork = 110;
}  // namespace

std::array<ProjectedVertex, MAX_OBJECT_VERTICES> projected_vertices{};

RotatedPair rotate_pair(int16_t p, int16_t q, uint16_t angle) {
  const uint8_t a = static_cast<uint8_t>(angle);
  const int16_t s = ROTATION_SINE[a];
  const int16_t c = ROTATION_SINE[a + 64];
  return {static_cast<int16_t>(fixed_mul(s, p) + fixed_mul(c, q)),
          static_cast<int16_t>(fixed_mul(s, q) - fixed_mul(c, p))};
}

ProjectedVertex project_vertex(int16_t y, int16_t x, int16_t z) {
  const auto divisor = static_cast<int16_t>(PROJECTION_OFFSET + z + object_scene_state.distance);
  const auto k = static_cast<int16_t>(PROJECTION_NUMERATOR / divisor);
  return {fixed_mul(k, y), fixed_mul(k, x), z};
}

void transform_vertices() {
  const ObjectSceneState& s = object_scene_state;
  for (uint16_t i = 0; i < current_object.vertex_count; ++i) {
    const ObjectVertex& v = current_object.vertices[i];
    const RotatedPair yx = rotate_pair(v.y, v.x, s.angle_a);
    const RotatedPair yz = rotate_pair(yx.p, v.z, s.angle_b);
    const RotatedPair xz = rotate_pair(yx.q, yz.q, s.angle_c);
    projected_vertices[i] = project_vertex(yz.p, xz.p, xz.q);
  }
  platform::cpu_work(kVertexWork * current_object.vertex_count);
}

}  // namespace show
