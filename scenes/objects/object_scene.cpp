/*
 * Runs one table entry at a time: the outer loop loads it into current_object and resets the zoom,
 * the inner loop draws, advances angles and distance, flips pages and decides when the object is
 * done. There is no depth buffer, so nearer faces must be filled after farther ones to cover them.
 * The row and star tables must be built before the first frame.
 */
#include "scenes/objects/object_scene.h"

#include <utility>

#include "hw/vga_registers.h"
#include "platform/platform.h"
#include "scenes/objects/object_transform.h"
#include "scenes/objects/star_field.h"

namespace show {

ObjectSceneState object_scene_state;
SceneObject current_object;
std::array<int16_t, MAX_OBJECT_FACES> face_keys{};

namespace {

constexpr uint16_t kPageDoublewords = 4800;  // 320 x 240 pixels over four planes

// Work of the scene's code, in instructions as the DOS build runs it (see cpu_work): a face's
// depth key; a face's polygon record and visibility test (its slope's 64-bit division apart);
// one comparison of the sort, and an exchange of two keys and two face records.
constexpr uint32_t kFaceKeyWork = 15;
constexpr uint32_t kFacePolygonWork = 115;
constexpr uint32_t kSortCompareWork = 8;
constexpr uint32_t kSortExchangeWork = 20;

void set_background_black() {
  platform::port_out8(hw::vga::kDacWriteIndexPort, 0);
  for (int i = 0; i < 3; ++i) platform::port_out8(hw::vga::kDacDataPort, 0);
}

// The frames of one object: zoom in, hold at distance 0, zoom out. False when Esc ends the
// scene.
bool show_current_object() {
  ObjectSceneState& s = object_scene_state;
  while (true) {
    draw_object_frame();
    s.angle_a = static_cast<uint16_t>(s.angle_a + 1);
    s.angle_b = static_cast<uint16_t>(s.angle_b + 2);
    s.angle_c = static_cast<uint16_t>(s.angle_c + 3);
    s.distance = static_cast<int16_t>(s.distance - s.distance_step);
    flip_pages();
    if (platform::last_scan_code() == platform::SCAN_ESC) return false;

    // The zoom in takes 20000 / 80 = 250 frames. The frame that brings distance to 0 falls through
    // and uses the first of the 500 hold counts, so the next 500 frames are drawn at distance 0.
    if (s.holding == 0) {
      if (s.distance > 0) continue;
      s.holding = 1;
      s.distance = 0;
      s.distance_step = 0;
    }
    s.hold_count = static_cast<int16_t>(s.hold_count - 1);
    if (s.hold_count > 0) continue;
    s.distance_step = -ZOOM_STEP;
    if (s.distance < START_DISTANCE) continue;
    return true;
  }
}

}  // namespace

void draw_object_frame() {
  clear_hidden_page();
  draw_stars();
  transform_vertices();
  for (uint16_t f = 0; f < current_object.face_count; ++f) {
    const auto& corners = current_object.faces[f].corners;
    // Three times the mean depth, which orders the faces as the mean would without a division.
    face_keys[f] =
        static_cast<int16_t>(projected_vertices[corners[0]].z + projected_vertices[corners[1]].z +
                             projected_vertices[corners[2]].z);
  }
  platform::cpu_work(kFaceKeyWork * current_object.face_count);
  sort_faces_by_depth();
  set_background_black();
  ShadedPolygon polygon;
  polygon.count = 3;
  for (uint16_t f = 0; f < current_object.face_count; ++f) {
    for (int k = 0; k < 3; ++k) {
      const ProjectedVertex& v = projected_vertices[current_object.faces[f].corners[k]];
      polygon.vertices[k] = {static_cast<int16_t>(v.y + SCREEN_CENTRE_ROW),
                             static_cast<int16_t>(v.x + SCREEN_CENTRE_COLUMN), corner_shade(v.z)};
    }
    platform::cpu_work(kFacePolygonWork);
    if (face_visible(polygon)) fill_shaded_polygon(polygon, object_scene_state.hidden_page);
  }
}

// Depth 0 gives 80 and depth -60 gives 220 / 2 = 110; depth -224 gives 192, the first star colour.
uint16_t corner_shade(int16_t z) {
  return static_cast<uint16_t>(SHADE_ORIGIN - z) >> 1;
}

void run_object_scene() {
  ObjectSceneState& s = object_scene_state;
  platform::set_dac_palette(OBJECT_PALETTE);
  build_row_offsets();
  build_star_tables();
  while (true) {
    const ObjectEntry& entry = OBJECT_TABLE[s.object_index];
    if (entry.face_list == TABLE_END) return;
    current_object = {object_faces(entry), object_vertices(entry), entry.face_count,
                      entry.vertex_count};
    s.distance = START_DISTANCE;
    s.distance_step = ZOOM_STEP;
    s.holding = 0;
    s.hold_count = HOLD_FRAMES;
    // Advanced before the object is shown, so Esc leaves the index at the following entry.
    ++s.object_index;
    if (!show_current_object()) return;
  }
}

bool face_visible(const ShadedPolygon& polygon) {
  const int16_t a0 = polygon.vertices[0].row, b0 = polygon.vertices[0].column;
  const int16_t a1 = polygon.vertices[1].row, b1 = polygon.vertices[1].column;
  const int16_t a2 = polygon.vertices[2].row, b2 = polygon.vertices[2].column;
  // Visible means clockwise on screen. A level first edge has no finite slope: columns 10 to 50 on
  // row 10, with corner 2 on row 30, give true != false, visible.
  if (a0 == a1) return (b1 >= b0) != (a1 >= a2);
  platform::cpu_work(LONG_DIVISION_WORK);
  // The column at row a2 of the line through corners 0 and 1, from its slope in 16.16.
  const auto slope = static_cast<int32_t>(int64_t{static_cast<int16_t>(b0 - b1)} * 65536 /
                                          static_cast<int16_t>(a0 - a1));
  auto high_word = [slope](int16_t row) {
    return static_cast<int16_t>((static_cast<uint32_t>(slope) * static_cast<uint16_t>(row)) >> 16);
  };
  // From (row 10, column 20) to (50, 40) the slope is 32768, one half: the intercept is 20 - 5 =
  // 15 and row 30 gives column 30. A corner 2 at column 12 gives false != true, visible.
  const auto intercept = static_cast<int16_t>(b0 - high_word(a0));
  const auto column = static_cast<int16_t>(high_word(a2) + intercept);
  return (a0 >= a1) != (column > b2);
}

// Equal keys are not exchanged, or the loop would never end. The faces move in the list itself, so
// the next frame starts from this order.
void sort_faces_by_depth() {
  const uint16_t n = current_object.face_count;
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    uint32_t exchanges = 0;
    for (uint16_t i = 0; i + 1 < n; ++i) {
      if (face_keys[i + 1] > face_keys[i]) {
        std::swap(face_keys[i], face_keys[i + 1]);
        std::swap(current_object.faces[i], current_object.faces[i + 1]);
        exchanged = true;
        ++exchanges;
      }
    }
    if (n > 1) platform::cpu_work(kSortCompareWork * (n - 1u) + kSortExchangeWork * exchanges);
  }
}

void clear_hidden_page() {
  // Star and span drawing leave one plane selected, so all four are enabled again.
  platform::set_map_mask(0x0F);
  platform::video_fill32(object_scene_state.hidden_page, 0, kPageDoublewords);
}

void flip_pages() {
  ObjectSceneState& s = object_scene_state;
  std::swap(s.shown_page, s.hidden_page);
  platform::wait_display_blank();
  platform::set_display_start(s.shown_page);
  // The VGA takes up the new start address at retrace; after it the old page can be cleared
  // unseen.
  platform::wait_vertical_retrace();
}

}  // namespace show
