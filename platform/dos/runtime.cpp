// The few library routines the compiler calls on its own in a freestanding program.
#include <cstddef>
#include <cstdint>

extern "C" {

__attribute__((no_builtin)) void* memcpy(void* destination, const void* source, size_t bytes) {
  void* d = destination;
  // The instruction advances EDI, so it works on the copy d and destination stays intact for the
  // return.
  asm volatile("rep movsb (%%esi), %%es:(%%edi)" : "+D"(d), "+S"(source), "+c"(bytes) : : "memory");
  return destination;
}

__attribute__((no_builtin)) void* memset(void* destination, int value, size_t bytes) {
  void* d = destination;
  asm volatile("rep stosb %%al, %%es:(%%edi)" : "+D"(d), "+c"(bytes) : "a"(value) : "memory");
  return destination;
}

__attribute__((no_builtin)) void* memmove(void* destination, const void* source, size_t bytes) {
  // Volatile stores keep the compiler from turning these loops back into a call to memmove, which
  // would recurse.
  auto* d = static_cast<volatile uint8_t*>(destination);
  const auto* s = static_cast<const uint8_t*>(source);
  // With overlapping blocks, copying upward when the destination lies lower, and downward
  // otherwise, reads each source byte before it is overwritten.
  if (d < s) {
    for (size_t i = 0; i < bytes; ++i) d[i] = s[i];
  } else {
    for (size_t i = bytes; i > 0; --i) d[i - 1] = s[i - 1];
  }
  return destination;
}

__attribute__((no_builtin)) int memcmp(const void* a, const void* b, size_t bytes) {
  const auto* p = static_cast<const uint8_t*>(a);
  const auto* q = static_cast<const uint8_t*>(b);
  for (size_t i = 0; i < bytes; ++i) {
    if (p[i] != q[i]) return p[i] < q[i] ? -1 : 1;
  }
  return 0;
}

}  // extern "C"

namespace {

// Unsigned 64-bit division by shift and subtract: the 386 divides at most 64 by 32 bits.
uint64_t divide(uint64_t dividend, uint64_t divisor, uint64_t* remainder) {
  uint64_t quotient = 0, rest = 0;
  for (int bit = 63; bit >= 0; --bit) {
    // Brings down the next dividend bit. For 7 / 2, bits 2 to 0 give rests 1, 3 and 3; the last
    // two each subtract 2, leaving quotient 3 and remainder 1. A zero divisor does not trap: it
    // sets every quotient bit.
    rest = rest << 1 | ((dividend >> bit) & 1);
    if (rest >= divisor) {
      rest -= divisor;
      quotient |= uint64_t{1} << bit;
    }
  }
  if (remainder) *remainder = rest;
  return quotient;
}

uint64_t magnitude(int64_t value) {
  // Negating as unsigned keeps the lowest int64_t defined: its magnitude is 2^63.
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

}  // namespace

extern "C" {

int abs(int value) {
  return value < 0 ? -value : value;
}

uint64_t __udivdi3(uint64_t a, uint64_t b) {
  return divide(a, b, nullptr);
}
uint64_t __umoddi3(uint64_t a, uint64_t b) {
  uint64_t rest;
  divide(a, b, &rest);
  return rest;
}
// Signed division truncates toward zero; the remainder takes the dividend's sign.
int64_t __divdi3(int64_t a, int64_t b) {
  const uint64_t q = divide(magnitude(a), magnitude(b), nullptr);
  // For -7 / 2 the magnitudes give 3 and the signs differ, so the result is -3.
  return static_cast<int64_t>((a < 0) != (b < 0) ? 0 - q : q);
}
int64_t __moddi3(int64_t a, int64_t b) {
  uint64_t rest;
  divide(magnitude(a), magnitude(b), &rest);
  // The divisor's sign plays no part: -7 % 2 is -1, 7 % -2 is 1.
  return static_cast<int64_t>(a < 0 ? 0 - rest : rest);
}

}  // extern "C"
