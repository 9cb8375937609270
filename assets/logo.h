#pragma once
// The logo of the distorting logo scene: a RIX3 image of 90 x 90 pixels with its own palette,
// followed by room for a second copy of its pixels, which the scene fills so that a read up
// to one logo past the end continues from the start without a modulo.

#include <cstddef>
#include <cstdint>

namespace show {

inline constexpr uint16_t LOGO_WIDTH = 90;
inline constexpr uint16_t LOGO_HEIGHT = 90;
inline constexpr size_t LOGO_PIXEL_COUNT = size_t{LOGO_WIDTH} * LOGO_HEIGHT;

// The RIX3 layout; multi-byte fields little-endian, so every field is kept as bytes.
struct Rix3Image {
  uint8_t signature[4];  // "RIX3"
  uint8_t width[2];
  uint8_t height[2];
  uint8_t palette_type;  // AFh
  uint8_t storage_type;  // 00h: pixels stored uncompressed
  uint8_t palette[768];  // 256 entries of red, green, blue, 0 to 63
  uint8_t pixels[LOGO_PIXEL_COUNT];
};

inline constexpr size_t RIX3_PALETTE_OFFSET = offsetof(Rix3Image, palette);
inline constexpr size_t RIX3_PIXEL_OFFSET = offsetof(Rix3Image, pixels);
inline constexpr size_t LOGO_IMAGE_BYTES = sizeof(Rix3Image);
static_assert(RIX3_PALETTE_OFFSET == 10);
static_assert(RIX3_PIXEL_OFFSET == 778);
static_assert(LOGO_IMAGE_BYTES == 8878);

// Palette indices the logo's pixels use: 0 to LOGO_COLOURS - 1.
inline constexpr int LOGO_COLOURS = 35;

// The image, then LOGO_PIXEL_COUNT bytes of room (zero until the scene copies the pixels).
inline constexpr size_t LOGO_BUFFER_BYTES = LOGO_IMAGE_BYTES + LOGO_PIXEL_COUNT;
extern uint8_t LOGO_IMAGE[LOGO_BUFFER_BYTES];
static_assert(sizeof(LOGO_IMAGE) == 16978);

}  // namespace show
