/*
 * Checks for AVX once during static initialisation and clears the upper halves only where it is
 * present.
 */
#include "pc/vector_unit.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pc {

#if defined(__x86_64__)
namespace {
__attribute__((target("avx"))) void zero_upper() {
  _mm256_zeroupper();
}
const bool kHasAvx = __builtin_cpu_supports("avx");
}  // namespace

void settle_vector_unit() {
  if (kHasAvx) zero_upper();
}
#else
void settle_vector_unit() {}
#endif

}  // namespace pc
