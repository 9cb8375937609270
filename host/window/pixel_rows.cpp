#include "host/window/pixel_rows.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define RETRACE_X86 1
#endif

namespace host {

namespace {

void convert_scalar(const uint8_t* p, int count, const PixelLayout& l, uint32_t* out) {
  for (int i = 0; i < count; ++i, p += 3) {
    out[i] = l.fixed | uint32_t{p[0]} << l.red_shift | uint32_t{p[1]} << l.green_shift |
             uint32_t{p[2]} << l.blue_shift;
  }
}

bool byte_aligned(const PixelLayout& l) {
  const auto lane = [](int shift) { return shift >= 0 && shift <= 24 && shift % 8 == 0; };
  return lane(l.red_shift) && lane(l.green_shift) && lane(l.blue_shift);
}

#if RETRACE_X86
// Four pixels a step: one byte shuffle puts the 12 bytes of R, G, B into the four lanes.
__attribute__((target("ssse3"))) void convert_ssse3(const uint8_t* p, int count,
                                                    const PixelLayout& l, uint32_t* out) {
  alignas(16) int8_t order[16];
  std::memset(order, -1, sizeof order);  // -1: a zero byte
  for (int j = 0; j < 4; ++j) {
    order[4 * j + l.red_shift / 8] = static_cast<int8_t>(3 * j);
    order[4 * j + l.green_shift / 8] = static_cast<int8_t>(3 * j + 1);
    order[4 * j + l.blue_shift / 8] = static_cast<int8_t>(3 * j + 2);
  }
  const __m128i shuffle = _mm_load_si128(reinterpret_cast<const __m128i*>(order));
  const __m128i fixed = _mm_set1_epi32(static_cast<int>(l.fixed));
  int i = 0;
  // Each step reads 16 bytes, four past the 12 it uses: stop while they are in the row.
  for (; (i + 4) * 3 + 4 <= count * 3; i += 4) {
    const __m128i rgb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 3 * i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_or_si128(_mm_shuffle_epi8(rgb, shuffle), fixed));
  }
  convert_scalar(p + 3 * i, count - i, l, out + i);
}

const bool kHasSsse3 = __builtin_cpu_supports("ssse3");

// Pixel x of the result is pixels[x * kFrom / kTo]: the scalar form, for the end of a row.
template <int kTo, int kFrom>
void widen_scalar(const uint32_t* pixels, int first, int count, uint32_t* out) {
  for (int x = first * kTo / kFrom; x < count * kTo / kFrom; ++x) out[x] = pixels[x * kFrom / kTo];
}

// Four source pixels a step, spread over their lanes by 32-bit shuffles.
template <int kTimes>
void repeat_sse2(const uint32_t* pixels, int count, uint32_t* out) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
    auto* o = reinterpret_cast<__m128i*>(out + i * kTimes);
    if constexpr (kTimes == 2) {
      _mm_storeu_si128(o, _mm_unpacklo_epi32(v, v));
      _mm_storeu_si128(o + 1, _mm_unpackhi_epi32(v, v));
    } else if constexpr (kTimes == 3) {
      _mm_storeu_si128(o, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0)));
      _mm_storeu_si128(o + 1, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 1, 1)));
      _mm_storeu_si128(o + 2, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2)));
    } else {
      _mm_storeu_si128(o, _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 0, 0, 0)));
      _mm_storeu_si128(o + 1, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 1, 1, 1)));
      _mm_storeu_si128(o + 2, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 2, 2)));
      _mm_storeu_si128(o + 3, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 3)));
    }
  }
  widen_scalar<kTimes, 1>(pixels, i, count, out);
}

// 3/2: source a b c d gives a a b c c d.
void widen_3_2_sse2(const uint32_t* pixels, int count, uint32_t* out) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
    auto* o = reinterpret_cast<__m128i*>(out + i * 3 / 2);
    _mm_storeu_si128(o, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 1, 0, 0)));
    _mm_storel_epi64(o + 1, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2)));
  }
  widen_scalar<3, 2>(pixels, i, count, out);
}

// 4/3: source a b c gives a a b c (the load's fourth lane is not used).
void widen_4_3_sse2(const uint32_t* pixels, int count, uint32_t* out) {
  int i = 0;
  for (; i + 4 <= count; i += 3) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 4 / 3),
                     _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 1, 0, 0)));
  }
  widen_scalar<4, 3>(pixels, i, count, out);
}
#endif

}  // namespace

void convert_row(const uint8_t* rgb, int count, const PixelLayout& layout, uint32_t* out) {
#if RETRACE_X86
  if (kHasSsse3 && byte_aligned(layout)) return convert_ssse3(rgb, count, layout, out);
#endif
  convert_scalar(rgb, count, layout, out);
}

bool widen_row(const uint32_t* pixels, int count, int to, int from, uint32_t* out) {
#if RETRACE_X86
  if (from == 1 && to == 2) return repeat_sse2<2>(pixels, count, out), true;
  if (from == 1 && to == 3) return repeat_sse2<3>(pixels, count, out), true;
  if (from == 1 && to == 4) return repeat_sse2<4>(pixels, count, out), true;
  if (from == 2 && to == 3) return widen_3_2_sse2(pixels, count, out), true;
  if (from == 3 && to == 4) return widen_4_3_sse2(pixels, count, out), true;
#endif
  if (from == 1 && to == 1) return std::memcpy(out, pixels, static_cast<size_t>(count) * 4), true;
  return false;
}

void store_rows(const uint32_t* row, int width, uint8_t* out, size_t pitch, int count) {
  const size_t bytes = static_cast<size_t>(width) * 4;
  const auto* from = reinterpret_cast<const uint8_t*>(row);
  for (int k = 0; k < count; ++k, out += pitch) {
#if RETRACE_X86
    // Plain stores up to a 16-byte boundary, streaming stores from there, plain ones for the
    // rest.
    const size_t head = std::min(bytes, (16 - reinterpret_cast<uintptr_t>(out) % 16) % 16);
    std::memcpy(out, from, head);
    size_t i = head;
    for (; i + 16 <= bytes; i += 16) {
      _mm_stream_si128(reinterpret_cast<__m128i*>(out + i),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
    }
    std::memcpy(out + i, from + i, bytes - i);
#else
    std::memcpy(out, from, bytes);
#endif
  }
#if RETRACE_X86
  _mm_sfence();  // the streamed rows are complete before the server is told of them
#endif
}

}  // namespace host
