#pragma once
// The vector object scene: four solid objects, one after another, fly in, turn at their
// nearest for a while and fly out again, in front of the star field. Each frame the faces are
// sorted far to near, the ones turned away are dropped, and the rest are filled as Gouraud
// triangles whose corner colours come from the corners' depths.

#include <array>
#include <cstdint>

#include "assets/objects.h"
#include "scenes/objects/shaded_fill.h"
#include "show_base/shared.h"

namespace show {

inline constexpr int16_t START_DISTANCE = 20000;
inline constexpr int16_t ZOOM_STEP = 80;
inline constexpr int16_t HOLD_FRAMES = 500;
inline constexpr int16_t SCREEN_CENTRE_ROW = 120;
inline constexpr int16_t SCREEN_CENTRE_COLUMN = 160;
inline constexpr int16_t SHADE_ORIGIN = 160;
inline constexpr uint16_t MAX_OBJECT_FACES = 500;

struct ObjectSceneState {
  uint16_t object_index = 0;  // the next OBJECT_TABLE entry
  int16_t distance = 0;       // added to every depth in the projection; 20000 is far
  int16_t distance_step = 0;  // taken off distance after each frame: 80, 0, then -80
  int16_t holding = 0;        // 1 from the first frame at distance 0 on
  int16_t hold_count = 0;     // frames left before the zoom out
  uint16_t angle_a = 0;
  uint16_t angle_b = 0;
  uint16_t angle_c = 0;
  DisplayPage shown_page = 0x7D00;
  DisplayPage hidden_page = 0x0000;
};

// The object being shown: the four words of its table entry, with the references resolved.
struct SceneObject {
  ObjectFace* faces = nullptr;
  const ObjectVertex* vertices = nullptr;
  uint16_t face_count = 0;
  uint16_t vertex_count = 0;
};

extern ObjectSceneState object_scene_state;
extern SceneObject current_object;
// One depth key per face, at the face's position in the list.
extern std::array<int16_t, MAX_OBJECT_FACES> face_keys;

// Faces 0 to 191 dark to bright purple, stars 192 to 255 a blue ramp.
extern const Palette OBJECT_PALETTE;

void run_object_scene();

// One frame of the current object into the hidden page: clear, stars, transform, depth keys and
// sort, then the visible faces far to near.
void draw_object_frame();

// The palette index of a corner at depth z: the nearer, the brighter. A corner deeper than
// SHADE_ORIGIN wraps to the top of the byte range, since the difference is shifted as an
// unsigned number; the filler uses the low 8 bits.
uint16_t corner_shade(int16_t z);

// True when the triangle of the polygon's first three corners turns toward the viewer.
bool face_visible(const ShadedPolygon& polygon);
// Bubble sort of the current object's faces by face_keys, farthest (largest) first, in place.
void sort_faces_by_depth();
void clear_hidden_page();
void flip_pages();

}  // namespace show
