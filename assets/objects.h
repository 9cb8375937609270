#pragma once
// The four solid objects of the vector object scene and the table that lists them in show order.
//
// Each object is a face list followed by its vertex list, records of three 16-bit words. The
// table's references are 16-bit byte offsets into OBJECT_MODELS, as the stored layout keeps
// them; object_faces and object_vertices turn them into the lists. The face lists are writable:
// the scene sorts them in place every frame.

#include <array>
#include <cstddef>
#include <cstdint>

#include "show_base/shared.h"

namespace show {

// Model coordinates in the order y (rows, growing downward), x (columns), z (depth, growing
// away from the viewer).
struct ObjectVertex {
  int16_t y;
  int16_t x;
  int16_t z;
};

// Corners 0, 1 and 2, indices into the same object's vertex list. (corner 1 - corner 0) x
// (corner 2 - corner 0), taken in (y, x, z) order, points out of the object.
struct ObjectFace {
  std::array<uint16_t, 3> corners;
};

static_assert(sizeof(ObjectVertex) == 6 && sizeof(ObjectFace) == 6);

template <size_t FaceCount, size_t VertexCount>
struct ObjectModel {
  std::array<ObjectFace, FaceCount> faces;
  std::array<ObjectVertex, VertexCount> vertices;
};

struct ObjectModels {
  ObjectModel<96, 64> cubes;     // eight separate cubes
  ObjectModel<82, 43> ship;      // a small spaceship, longest along x
  ObjectModel<80, 42> ball;      // seven twisted rings of six
  ObjectModel<152, 80> letters;  // "R" and "T", extruded along x
};
static_assert(sizeof(ObjectModels) == 3834, "229 vertices and 410 faces of 6 bytes");

// Face-list reference, vertex-list reference, face count, vertex count.
struct ObjectEntry {
  uint16_t face_list;
  uint16_t vertex_list;
  uint16_t face_count;
  uint16_t vertex_count;
};

inline constexpr size_t OBJECT_COUNT = 4;
// The four entries, then an entry of which only the first word counts: TABLE_END where the
// next face-list reference would stand. The stored table is its first 34 bytes.
using ObjectTable = std::array<ObjectEntry, OBJECT_COUNT + 1>;
inline constexpr size_t OBJECT_TABLE_BYTES = OBJECT_COUNT * sizeof(ObjectEntry) + 2;
static_assert(sizeof(ObjectEntry) == 8 && OBJECT_TABLE_BYTES == 34);

extern ObjectModels OBJECT_MODELS;
extern const ObjectTable OBJECT_TABLE;

inline ObjectFace* object_faces(const ObjectEntry& entry) {
  return reinterpret_cast<ObjectFace*>(reinterpret_cast<unsigned char*>(&OBJECT_MODELS) +
                                       entry.face_list);
}

inline const ObjectVertex* object_vertices(const ObjectEntry& entry) {
  return reinterpret_cast<const ObjectVertex*>(
      reinterpret_cast<const unsigned char*>(&OBJECT_MODELS) + entry.vertex_list);
}

}  // namespace show
