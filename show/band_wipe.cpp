/*
 * Wipes downward by filling one 320-byte band through all four planes and then waiting for the
 * retrace, so the count sets both the height covered and the frames taken.
 */
#include "show/band_wipe.h"

#include "platform/platform.h"

namespace show {

namespace {
constexpr size_t kBandDoublewords = BAND_BYTES / 4;
}

void band_wipe(uint16_t count) {
  platform::set_map_mask(0x0F);
  for (uint16_t k = 0; k < count; ++k) {
    // A count of 60 covers 19200 bytes, the full 240 rows.
    const auto band = static_cast<uint16_t>(k * BAND_BYTES);
    platform::video_fill32(band, 0, kBandDoublewords);
    platform::video_fill32(static_cast<uint16_t>(WIPE_PAGE_OFFSET + band), 0, kBandDoublewords);
    platform::wait_vertical_retrace();
  }
}

void band_fill_wipe(uint16_t count) {
  platform::set_map_mask(0x0F);
  for (uint16_t k = 0; k < count; ++k) {
    platform::video_fill32(static_cast<uint16_t>(k * BAND_BYTES), 0xFFFFFFFF, kBandDoublewords);
    platform::wait_vertical_retrace();
  }
}

}  // namespace show
