/*
 * Shapes sound held as doubles and turns it into signed 8-bit samples. The filters, the saturation
 * and the fade change the caller's vector in place and keep nothing between calls; to_bytes reads
 * the result and builds a new vector. Levels matter little before that step, since to_bytes
 * rescales by the largest magnitude it finds.
 */
#include "tools/module/synth.h"

#include <algorithm>
#include <cmath>

namespace module_tool {

// The state must not be 0: shifts and xors leave 0 unchanged, and the result would stay at -1.
double Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double lowpass_gain(double ratio, double q) {
  const double r2 = ratio * ratio;
  return 1.0 / std::sqrt((1.0 - r2) * (1.0 - r2) + r2 / (q * q));
}

double pole_for(double cutoff_hz, double rate_hz) {
  return std::exp(-2.0 * kPi * cutoff_hz / rate_hz);
}

void one_pole_lowpass(std::vector<double>& signal, double coefficient) {
  double y = 0.0;
  for (double& x : signal) {
    y = (1.0 - coefficient) * x + coefficient * y;
    x = y;
  }
}

void one_pole_highpass(std::vector<double>& signal, double coefficient) {
  double low = 0.0;
  for (double& x : signal) {
    low = (1.0 - coefficient) * x + coefficient * low;
    x -= low;
  }
}

void saturate(std::vector<double>& signal, double drive) {
  double largest = 0.0;
  for (double x : signal) largest = std::max(largest, std::fabs(x));
  // Silence has no peak to scale to; dividing by it would fill the signal with NaN.
  if (largest == 0.0) return;
  for (double& x : signal) x = std::tanh(drive * x / largest);
}

std::vector<int8_t> to_bytes(const std::vector<double>& signal, double peak) {
  double largest = 0.0;
  for (double x : signal) largest = std::max(largest, std::fabs(x));
  const double scale = largest > 0.0 ? peak / largest : 0.0;
  std::vector<int8_t> bytes;
  bytes.reserve(signal.size());
  for (double x : signal) {
    const long v = std::lround(x * scale);
    bytes.push_back(static_cast<int8_t>(std::clamp(v, -127L, 127L)));
  }
  return bytes;
}

void fade_to_silence(std::vector<double>& signal, size_t fade, size_t zeros) {
  const size_t n = signal.size();
  // With fade = 4 the factors, counted from the last value back, are 0, 0.15, 0.5 and 0.85.
  for (size_t i = 0; i < fade && i < n; ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(fade);  // 0 at the end
    signal[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * x);
  }
  for (size_t i = 0; i < zeros && i < n; ++i) signal[n - 1 - i] = 0.0;
}

}  // namespace module_tool
