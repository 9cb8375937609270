#pragma once
// Building blocks of the instruments: band-limited additive waves, a seeded noise source,
// simple filters and the conversion to 8-bit sample bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace module_tool {

inline constexpr double kPi = 3.14159265358979323846;

// xorshift32 with a fixed seed: the same noise on every build and every machine.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  // Uniform in [-1, 1).
  double next();

 private:
  uint32_t state_;
};

// Gain of a two-pole low-pass at `ratio` = frequency / cutoff with resonance q.
double lowpass_gain(double ratio, double q);

// One-pole filters over a whole signal; `coefficient` is exp(-2 pi fc / rate).
void one_pole_lowpass(std::vector<double>& signal, double coefficient);
void one_pole_highpass(std::vector<double>& signal, double coefficient);
double pole_for(double cutoff_hz, double rate_hz);

// Soft clipping: the signal is scaled to a peak of 1 and bent through tanh with the given
// drive, which lifts its average level against its peak (and stays periodic where it was).
void saturate(std::vector<double>& signal, double drive);

// Scales the signal so that its largest magnitude becomes `peak` (of 127), rounds to bytes.
std::vector<int8_t> to_bytes(const std::vector<double>& signal, double peak);

// Fades the last `fade` values to zero along a raised cosine and zeroes the last `zeros`:
// a one-shot sample ends in silence, since a stopped voice keeps sounding its last byte.
void fade_to_silence(std::vector<double>& signal, size_t fade, size_t zeros);

}  // namespace module_tool
