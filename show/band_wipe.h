#pragma once
// The frame-paced wipes between scenes: four rows of 80 bytes a plane per frame.

#include <cstdint>

namespace show {

inline constexpr uint16_t BAND_BYTES = 320;
inline constexpr uint16_t WIPE_PAGE_OFFSET = 0x7D00;

// Clears both pages at 0000h and 7D00h to pixel value 0 from the top, `count` frames.
void band_wipe(uint16_t count);
// Sets the page at 0000h to all bits from the top, `count` frames.
void band_fill_wipe(uint16_t count);

}  // namespace show
