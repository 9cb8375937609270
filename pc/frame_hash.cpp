// The frame hash: XXH3, through the library's run-time dispatch on x86-64 so that the hash runs
// with AVX2 or AVX-512 where the processor has them. XXH3's value does not depend on the vector
// unit that computes it.
#include <xxhash.h>

#include "pc/frame.h"
#if defined(__x86_64__)
#include <xxh_x86dispatch.h>
#endif

namespace pc {

uint64_t rgb_hash(const uint8_t* rgb, size_t bytes) {
#if defined(__x86_64__)
  return XXH3_64bits_dispatch(rgb, bytes);
#else
  return XXH3_64bits(rgb, bytes);
#endif
}

}  // namespace pc
