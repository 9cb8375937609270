// The object scene's work for one frame of its largest object (the letters, 80 vertices and 152
// faces) at distance 0, where it fills the most pixels: drawing alone, and with the page flip.
#include <benchmark/benchmark.h>

#include "modex/modex.h"
#include "pc/machine.h"
#include "platform/hosted/machine_link.h"
#include "scenes/objects/object_scene.h"
#include "scenes/objects/object_transform.h"
#include "scenes/objects/shaded_fill.h"
#include "scenes/objects/star_field.h"

namespace {

struct ObjectSceneMachine {
  ObjectSceneMachine() {
    platform::attach_machine(&machine);
    show::modex_set_mode(show::MODEX_320X240);
    show::object_scene_state = {};
    show::star_field = {};
    show::build_row_offsets();
    show::build_star_tables();
    const show::ObjectEntry& letters = show::OBJECT_TABLE[3];
    show::current_object = {show::object_faces(letters), show::object_vertices(letters),
                            letters.face_count, letters.vertex_count};
    show::object_scene_state.distance = 0;
  }
  ~ObjectSceneMachine() {
    platform::attach_machine(nullptr);
    show::object_scene_state = {};
    show::current_object = {};
  }
  pc::Machine machine;
};

void turn() {
  show::ObjectSceneState& s = show::object_scene_state;
  s.angle_a = static_cast<uint16_t>(s.angle_a + 1);
  s.angle_b = static_cast<uint16_t>(s.angle_b + 2);
  s.angle_c = static_cast<uint16_t>(s.angle_c + 3);
}

void BM_ObjectFrameDrawing(benchmark::State& state) {
  ObjectSceneMachine pc;
  for (auto _ : state) {
    show::draw_object_frame();
    turn();
  }
}
BENCHMARK(BM_ObjectFrameDrawing)->Unit(benchmark::kMicrosecond);

void BM_ObjectFrameWithFlip(benchmark::State& state) {
  ObjectSceneMachine pc;
  for (auto _ : state) {
    show::draw_object_frame();
    turn();
    show::flip_pages();
  }
}
BENCHMARK(BM_ObjectFrameWithFlip)->Unit(benchmark::kMicrosecond);

// The parts without video memory: the transform and the depth sort of one frame.
void BM_ObjectTransformAndSort(benchmark::State& state) {
  ObjectSceneMachine pc;
  for (auto _ : state) {
    show::transform_vertices();
    for (uint16_t f = 0; f < show::current_object.face_count; ++f) {
      const auto& c = show::current_object.faces[f].corners;
      show::face_keys[f] =
          static_cast<int16_t>(show::projected_vertices[c[0]].z + show::projected_vertices[c[1]].z +
                               show::projected_vertices[c[2]].z);
    }
    show::sort_faces_by_depth();
    turn();
  }
}
BENCHMARK(BM_ObjectTransformAndSort)->Unit(benchmark::kMicrosecond);

}  // namespace
