#pragma once
// The music module, embedded whole: a tracker module in the 31-sample layout, read in place by
// the player's loader and interpreter. Its bytes are generated at build time.

#include <array>
#include <cstddef>
#include <cstdint>

namespace show {

inline constexpr size_t MODULE_IMAGE_BYTES = 6228;
extern const std::array<uint8_t, MODULE_IMAGE_BYTES> ModuleImage;

// The player addresses the module with 16-bit offsets.
static_assert(MODULE_IMAGE_BYTES <= 65536);
// A header, one pattern of four channels and nothing less.
static_assert(MODULE_IMAGE_BYTES >= 1084 + 1024);

}  // namespace show
