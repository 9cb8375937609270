#pragma once
// Every asset embedded in the show, with its size in bytes. The headers that declare the
// assets are included here and their sizes checked at build time, so a generator that writes
// the wrong amount of data breaks the build rather than the show. The tables the scenes build
// by rule or hold themselves are listed with the header that declares them.

#include <cstddef>

#include "assets/fractal.h"
#include "assets/logo.h"
#include "assets/objects.h"
#include "assets/pictures.h"
#include "assets/text.h"

namespace show::catalogue {

inline constexpr size_t PICTURE_BYTES = 64000;
inline constexpr size_t PALETTE_BYTES = 768;
inline constexpr size_t LOGO_IMAGE_BYTES = 8878;
inline constexpr size_t LOGO_ROOM_BYTES = 8100;
inline constexpr size_t LOGO_SINE_ENTRIES = 512;  // 16-bit, scenes/logo/logo_scene.h
inline constexpr size_t JULIA_PATH_BYTES = 3882;
inline constexpr size_t OBJECT_TABLE_BYTES = 34;
inline constexpr size_t OBJECT_MODEL_BYTES = 3834;
inline constexpr size_t ROTATION_SINE_ENTRIES = 320;  // 16-bit, scenes/objects/object_transform.h
inline constexpr size_t MODULE_IMAGE_BYTES = 33664;   // checked in assets/module.h
inline constexpr size_t FONT_GLYPHS_BYTES = 1696;
inline constexpr size_t FONT_CHAR_MAP_BYTES = 54;
inline constexpr size_t TEXT_PAGES_BYTES = 7536;
inline constexpr size_t TEXT_PAGE_TABLE_BYTES = 28;
inline constexpr size_t ROLL_ROW_OFFSETS_BYTES = 80;   // scenes/text/text_writer.h
inline constexpr size_t TEXT_PALETTE_GIVEN_BYTES = 6;  // entries 0 and 1, same header
// Work areas, zero at start and filled at run time: the end-text writer's bitmap and the star
// field's two tables (scenes/objects/star_field.h).
inline constexpr size_t TEXT_BITMAP_BYTES = 64000;
inline constexpr size_t STAR_TABLE_BYTES = 25600;

static_assert(sizeof(PICTURE_ONE) == PICTURE_BYTES);
static_assert(sizeof(PALETTE_ONE) == PALETTE_BYTES);
static_assert(sizeof(PICTURE_TWO) == PICTURE_BYTES);
static_assert(sizeof(PALETTE_TWO) == PALETTE_BYTES);
static_assert(sizeof(FINAL_PICTURE) == PICTURE_BYTES);
static_assert(sizeof(FINAL_PALETTE) == PALETTE_BYTES);
static_assert(PICTURE_BYTES == size_t{PICTURE_WIDTH} * PICTURE_HEIGHT);

static_assert(sizeof(LOGO_IMAGE) == LOGO_IMAGE_BYTES + LOGO_ROOM_BYTES);
static_assert(sizeof(Rix3Image) == LOGO_IMAGE_BYTES);

static_assert(sizeof(FRACTAL_PALETTE) == PALETTE_BYTES);
static_assert(sizeof(JULIA_PATH) == JULIA_PATH_BYTES);

// The table's entries are checked in assets/objects.h: its last entry counts only by its
// first word, so the stored table is the first 34 bytes.
static_assert(show::OBJECT_TABLE_BYTES == OBJECT_TABLE_BYTES);
static_assert(sizeof(OBJECT_MODELS) == OBJECT_MODEL_BYTES);

static_assert(sizeof(FONT_GLYPHS) == FONT_GLYPHS_BYTES);
static_assert(sizeof(FONT_CHAR_MAP) == FONT_CHAR_MAP_BYTES);
static_assert(sizeof(TEXT_PAGES) == TEXT_PAGES_BYTES);
static_assert(sizeof(TEXT_PAGE_TABLE) == TEXT_PAGE_TABLE_BYTES);

}  // namespace show::catalogue
