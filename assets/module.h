#pragma once
// The music module, embedded whole: a tracker module in the 31-sample layout, read in place by
// the player's loader and interpreter. Its bytes are generated at build time by tools/module
// from the score in tools/module/score.

#include <array>
#include <cstddef>
#include <cstdint>

namespace show {

inline constexpr size_t MODULE_IMAGE_BYTES = 33664;
extern const std::array<uint8_t, MODULE_IMAGE_BYTES> ModuleImage;

// The player addresses the module with 16-bit offsets.
static_assert(MODULE_IMAGE_BYTES <= 65536);
// The header, 13 patterns of four channels and 19268 bytes of sample data.
static_assert(MODULE_IMAGE_BYTES == 1084 + 13 * 1024 + 19268);

}  // namespace show
