// The 8-dot planar line drawer with AVX2, chosen at run time where the processor has it.
// Four character clocks (32 pixels) at a time: each plane byte is spread over its eight pixels
// and tested bit by bit, the four results make each pixel's 4-bit value, three table lookups
// give its red, green and blue, and byte shuffles interleave them into RGB.
#if defined(__x86_64__)

#include <immintrin.h>

#include "pc/vga_scan_out.h"

namespace pc::scan {

bool has_avx2() {
  return __builtin_cpu_supports("avx2");
}

namespace {

// Within each 128-bit lane (two character clocks, 16 pixels) the shuffle that repeats plane
// byte `plane` of the first clock over bytes 0-7 and that of the second over bytes 8-15.
__attribute__((target("avx2"))) __m256i plane_spread(int plane) {
  alignas(32) int8_t m[32];
  for (int i = 0; i < 32; ++i) m[i] = static_cast<int8_t>(((i & 15) < 8 ? 0 : 4) + plane);
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(m));
}

// The shuffle that takes component `component` of 16 pixels into output chunk `chunk` (bytes
// 16 chunk to 16 chunk + 15 of the lane's 48 RGB bytes); other bytes zero.
__attribute__((target("avx2"))) __m256i rgb_shuffle(int chunk, int component) {
  alignas(32) int8_t m[32];
  for (int i = 0; i < 32; ++i) {
    const int at = 16 * chunk + (i & 15);
    m[i] = static_cast<int8_t>(at % 3 == component ? at / 3 : -128);
  }
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(m));
}

}  // namespace

__attribute__((target("avx2"))) void draw_planar_avx2(const FrameSetup& frame, const Fetch& in,
                                                      const uint32_t* memory, uint8_t* out,
                                                      TimedInputs& timed) {
  if (frame.dots != 8)
    return portable_line_drawer(DotFormat::kPlanar)(frame, in, memory, out, timed);
  const __m256i spread[4] = {plane_spread(0), plane_spread(1), plane_spread(2), plane_spread(3)};
  const __m256i bits = _mm256_set1_epi64x(0x0102040810204080);  // pixel j tests bit 7 - j
  const auto& components = frame.colours.components;
  const __m256i red = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(components[0].data())));
  const __m256i green = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(components[1].data())));
  const __m256i blue = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(components[2].data())));
  __m256i shuffle[3][3];
  for (int chunk = 0; chunk < 3; ++chunk) {
    for (int k = 0; k < 3; ++k) shuffle[chunk][k] = rgb_shuffle(chunk, k);
  }

  const uint32_t* w = in.words;
  const ptrdiff_t stride = in.stride;
  int c = 0;
  for (; c + 4 <= in.count; c += 4, w += 4 * stride) {
    const __m256i words =
        _mm256_setr_epi32(static_cast<int>(w[0]), static_cast<int>(w[stride]), 0, 0,
                          static_cast<int>(w[2 * stride]), static_cast<int>(w[3 * stride]), 0, 0);
    __m256i value = _mm256_setzero_si256();
    for (int p = 0; p < 4; ++p) {
      const __m256i spread_bits = _mm256_and_si256(_mm256_shuffle_epi8(words, spread[p]), bits);
      const __m256i set = _mm256_cmpeq_epi8(spread_bits, bits);
      value = _mm256_or_si256(value,
                              _mm256_and_si256(set, _mm256_set1_epi8(static_cast<char>(1 << p))));
    }
    const __m256i r = _mm256_shuffle_epi8(red, value);
    const __m256i g = _mm256_shuffle_epi8(green, value);
    const __m256i b = _mm256_shuffle_epi8(blue, value);
    __m256i chunk[3];
    for (int k = 0; k < 3; ++k) {
      chunk[k] = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(r, shuffle[k][0]),
                                                 _mm256_shuffle_epi8(g, shuffle[k][1])),
                                 _mm256_shuffle_epi8(b, shuffle[k][2]));
    }
    // Lane 0 holds pixels 0-15, lane 1 pixels 16-31: 96 bytes in order.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_permute2x128_si256(chunk[0], chunk[1], 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32),
                        _mm256_permute2x128_si256(chunk[2], chunk[0], 0x30));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 64),
                        _mm256_permute2x128_si256(chunk[1], chunk[2], 0x31));
    out += 96;
  }
  if (c < in.count) {
    Fetch rest = in;
    rest.words = w;
    rest.count = in.count - c;
    rest.row_start = static_cast<uint16_t>(in.row_start + c);
    portable_line_drawer(DotFormat::kPlanar)(frame, rest, memory, out, timed);
  }
}

}  // namespace pc::scan

#endif
