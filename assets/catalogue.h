#pragma once
// Every asset embedded in the show, with its size in bytes. The headers that declare an asset
// are included here and their sizes checked at build time, so a generator that writes the
// wrong amount of data breaks the build rather than the show.
//
// | Asset                | Bytes                        | Header            |
// |----------------------|------------------------------|-------------------|
// | PICTURE_ONE          | 64000                        | assets/pictures.h |
// | PALETTE_ONE          | 768                          | assets/pictures.h |
// | PICTURE_TWO          | 64000                        | assets/pictures.h |
// | PALETTE_TWO          | 768                          | assets/pictures.h |
// | FINAL_PICTURE        | 64000                        | assets/pictures.h |
// | FINAL_PALETTE        | 768                          | assets/pictures.h |
// | LOGO_IMAGE           | 8878, then 8100 bytes room   | assets/logo.h     |
// | LOGO_SINE            | 512 entries of 16 bits       | scenes/logo/logo_scene.h (by rule) |
// | FRACTAL_PALETTE      | 768                          | assets/fractal.h  |
// | JULIA_PATH           | 3882                         | assets/fractal.h  |
// | OBJECT_TABLE         | 34                           | assets/objects.h  |
// | object models        | 3834                         | assets/objects.h  |
// | OBJECT_PALETTE       | 768                          | assets/objects.h  |
// | ROTATION_SINE        | 320 entries of 16 bits       | assets/objects.h  |
// | ModuleImage          | 33664                        | assets/module.h   |
// | FONT_GLYPHS          | 1696                         | assets/text.h     |
// | FONT_CHAR_MAP        | 54                           | assets/text.h     |
// | text pages           | 7536                         | assets/text.h     |
// | TEXT_PAGE_TABLE      | 28                           | assets/text.h     |
// | ROLL_ROW_OFFSETS     | 80                           | scenes/text/text_writer.h (table) |
// | TEXT_PALETTE         | 6 given (entries 0 and 1)    | scenes/text/text_writer.h (table) |
//
// Work areas, zero at start and filled at run time: TextBitmap 64000 (the end-text writer),
// STAR_COLUMNS and STAR_ROW_OFFSETS 25600 each (the star field).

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
inline constexpr size_t LOGO_SINE_ENTRIES = 512;
inline constexpr size_t JULIA_PATH_BYTES = 3882;
inline constexpr size_t OBJECT_TABLE_BYTES = 34;
inline constexpr size_t OBJECT_MODEL_BYTES = 3834;
inline constexpr size_t ROTATION_SINE_ENTRIES = 320;
inline constexpr size_t MODULE_IMAGE_BYTES = 33664;
inline constexpr size_t FONT_GLYPHS_BYTES = 1696;
inline constexpr size_t FONT_CHAR_MAP_BYTES = 54;
inline constexpr size_t TEXT_PAGES_BYTES = 7536;
inline constexpr size_t TEXT_PAGE_TABLE_BYTES = 28;
inline constexpr size_t ROLL_ROW_OFFSETS_BYTES = 80;
inline constexpr size_t TEXT_PALETTE_GIVEN_BYTES = 6;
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
