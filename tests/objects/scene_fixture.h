#pragma once
// A fresh machine in the 320 x 240 unchained mode with every record of the object scene back
// at its program-start value, and pixel access to the scene's pages.

#include <gtest/gtest.h>

#include <cstdint>

#include "modex/modex.h"
#include "platform/platform.h"
#include "scenes/objects/object_scene.h"
#include "scenes/objects/shaded_fill.h"
#include "scenes/objects/star_field.h"
#include "tests/support/fresh_machine.h"

namespace objects_test {

inline void reset_scene_records() {
  show::object_scene_state = {};
  show::current_object = {};
  show::crossing_tables = {};
  show::star_field = {};
}

class SceneMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_scene_records();
    ASSERT_EQ(show::modex_set_mode(show::MODEX_320X240), show::MODEX_SUCCESS);
    show::build_row_offsets();
  }
  void TearDown() override { reset_scene_records(); }

  uint8_t pixel(uint16_t page, int row, int column) {
    return fresh.machine().vga().plane_byte(column & 3,
                                            static_cast<uint16_t>(page + row * 80 + column / 4));
  }
  // Every byte of all four planes, so that a test sees what a routine did not write.
  void fill_memory(uint8_t value) {
    for (int plane = 0; plane < 4; ++plane) {
      for (uint32_t offset = 0; offset < 65536; ++offset) {
        fresh.machine().vga().set_plane_byte(plane, static_cast<uint16_t>(offset), value);
      }
    }
  }
  bool crossings_empty() const {
    for (int16_t row : show::crossing_tables.first_crossing_row) {
      if (row != show::NO_CROSSING) return false;
    }
    return true;
  }

  testing_support::FreshMachine fresh;
};

}  // namespace objects_test
