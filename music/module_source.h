#pragma once
// The module image the player reads: the embedded ModuleImage, unless a test points the player
// at a module of its own. Every read goes through module_byte, which gives 0 past the image's
// end, so a module whose headers point outside it plays silence there instead of stray memory.

#include <cstddef>
#include <cstdint>

#include "assets/module.h"

namespace show {

struct ModuleSource {
  const uint8_t* data = ModuleImage.data();
  size_t size = ModuleImage.size();
};

// One object in the whole program (an inline variable).
inline ModuleSource module_source;

inline uint8_t module_byte(uint32_t offset) {
  return offset < module_source.size ? module_source.data[offset] : 0;
}

// Module numbers are big-endian.
inline uint16_t module_word(uint32_t offset) {
  return static_cast<uint16_t>(module_byte(offset) << 8 | module_byte(offset + 1));
}

}  // namespace show
