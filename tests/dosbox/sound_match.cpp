/*
 * Reduces two recordings to onset times, lags and spectral peaks, so that mixes with different
 * waveforms can still be compared. Samples are first folded to mono. The timing half then works on
 * the log energy of 5 ms steps, either picking single onsets to pair up or correlating the rises
 * window by window. The pitch half runs a windowed Fourier transform and reads peaks from its
 * magnitudes. No state is kept between calls.
 */
#include "tests/dosbox/sound_match.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace dosbox_test {

std::vector<float> mono(const Sound& sound) {
  std::vector<float> out(sound.samples.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    // Dividing the sum by 65536 averages the channels and scales to full scale at once: two
    // samples of -32768 give -1.0.
    out[i] = (float(sound.samples[2 * i]) + float(sound.samples[2 * i + 1])) / 65536.0f;
  }
  return out;
}

size_t first_sound(const std::vector<float>& signal, float threshold) {
  for (size_t i = 0; i < signal.size(); ++i) {
    if (std::fabs(signal[i]) > threshold) return i;
  }
  return signal.size();
}

std::vector<double> onsets(const std::vector<float>& signal, int rate) {
  const size_t hop = static_cast<size_t>(rate) / 200;  // 5 ms
  std::vector<double> level;
  for (size_t at = 0; at + hop <= signal.size(); at += hop) {
    // The tiny starting energy keeps the logarithm finite for digital silence.
    double energy = 1e-12;
    for (size_t i = at; i < at + hop; ++i) energy += double(signal[i]) * signal[i];
    level.push_back(10.0 * std::log10(energy / double(hop)));
  }
  std::vector<double> found;
  constexpr size_t kLookBack = 10;  // 50 ms
  double last = -1.0;
  for (size_t i = kLookBack; i < level.size(); ++i) {
    const double least = *std::min_element(level.begin() + static_cast<long>(i - kLookBack),
                                           level.begin() + static_cast<long>(i));
    const double t = double(i * hop) / rate;
    // The 60 ms gap outlasts the 50 ms look-back, so the quiet step before a rise has left the
    // look-back before another onset can count. At 44100 Hz a step is 220 samples, making the next
    // possible onset 13 steps later.
    if (level[i] > -60.0 && level[i] - least > 9.0 && (last < 0 || t - last > 0.06)) {
      found.push_back(t);
      last = t;
    }
  }
  return found;
}

// Both lists must be ascending, for the early break and the binary search. Two reference onsets
// may pair with the same other onset.
OnsetAgreement agree(const std::vector<double>& reference, const std::vector<double>& other,
                     double tolerance_s, double span_s) {
  OnsetAgreement a;
  for (double t : reference) {
    if (t > span_s) break;
    ++a.reference;
    const auto next = std::lower_bound(other.begin(), other.end(), t);
    double best = 1e9;
    if (next != other.end()) best = *next - t;
    // The nearest onset can lie on either side: for t = 1.000 with others at 0.990 and 1.015, the
    // earlier one wins with 10 ms.
    if (next != other.begin()) best = std::min(best, t - *(next - 1));
    if (best <= tolerance_s) {
      ++a.agreeing;
      a.worst_ms = std::max(a.worst_ms, best * 1000.0);
    }
  }
  return a;
}

namespace {

std::vector<double> onset_strength(const std::vector<float>& signal, size_t hop) {
  std::vector<double> out;
  double before = -120.0;
  for (size_t at = 0; at + hop <= signal.size(); at += hop) {
    double energy = 1e-12;
    for (size_t i = at; i < at + hop; ++i) energy += double(signal[i]) * signal[i];
    // Changes below -80 dB count as no rise: -100 to -85 gives 0, -85 to -70 gives 10.
    const double level = std::max(-80.0, 10.0 * std::log10(energy / double(hop)));
    out.push_back(std::max(0.0, level - before));
    before = level;
  }
  return out;
}

}  // namespace

std::vector<WindowLag> onset_lags(const std::vector<float>& reference,
                                  const std::vector<float>& other, int rate, double window_s,
                                  double search_s, double span_s) {
  const size_t hop = static_cast<size_t>(rate) / 200;  // 5 ms
  const auto a = onset_strength(reference, hop), b = onset_strength(other, hop);
  const auto window = static_cast<size_t>(window_s * 200),
             search = static_cast<size_t>(search_s * 200);
  std::vector<WindowLag> lags;
  // Starting at `search` and stopping `search` short of the shorter list keeps every shifted index
  // into b in range.
  for (size_t start = search; start + window + search < std::min(a.size(), b.size()) &&
                              double(start + window) / 200.0 <= span_s;
       start += window) {
    double a_energy = 0;
    for (size_t i = start; i < start + window; ++i) a_energy += a[i] * a[i];
    if (a_energy < 1.0) continue;
    double best = -1.0;
    long best_shift = 0;
    for (long shift = -static_cast<long>(search); shift <= static_cast<long>(search); ++shift) {
      double dot = 0, b_energy = 0;
      for (size_t i = start; i < start + window; ++i) {
        const double v = b[static_cast<size_t>(static_cast<long>(i) + shift)];
        dot += a[i] * v;
        b_energy += v * v;
      }
      const double c = b_energy > 0 ? dot / std::sqrt(a_energy * b_energy) : 0;
      // Strengths are never negative, so c is at least 0 and the first shift always replaces -1.
      // Ties keep the earliest shift; a silent stretch of b therefore reports a lag of -search_s
      // with correlation 0.
      if (c > best) {
        best = c;
        best_shift = shift;
      }
    }
    lags.push_back({double(start) / 200.0, double(best_shift) / 200.0, best});
  }
  return lags;
}

namespace {
// In-place radix-2 transform; the size must be a power of two. The first loop reorders into
// bit-reversed positions (for 8: 0, 4, 2, 6, 1, 5, 3, 7), which the butterflies below rely on.
void fft(std::vector<std::complex<double>>& x) {
  const size_t n = x.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1.0;
      for (size_t k = 0; k < len / 2; ++k) {
        const auto u = x[i + k], v = x[i + k + len / 2] * w;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}
}  // namespace

namespace {
std::vector<std::complex<double>> spectrum(const std::vector<float>& signal, size_t start,
                                           size_t length) {
  std::vector<std::complex<double>> x(length);
  for (size_t i = 0; i < length && start + i < signal.size(); ++i) {
    // A Hann window fades both ends to limit leakage into distant bins; samples past the signal's
    // end stay zero.
    const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(length));
    x[i] = double(signal[start + i]) * window;
  }
  fft(x);
  return x;
}
}  // namespace

double peak_frequency(const std::vector<float>& signal, int rate, size_t start, size_t length,
                      double low, double high) {
  const auto x = spectrum(signal, start, length);
  const double bin_hz = double(rate) / double(length);
  const auto first = static_cast<size_t>(std::max(1.0, std::floor(low / bin_hz)));
  // Together with the lower bound of 1, this leaves a neighbour on each side of the peak for the
  // parabola.
  const auto last = std::min(length / 2 - 2, static_cast<size_t>(std::ceil(high / bin_hz)));
  size_t best = first;
  for (size_t k = first; k <= last; ++k) {
    if (std::abs(x[k]) > std::abs(x[best])) best = k;
  }
  // A parabola through the log magnitudes of the peak and its neighbours.
  const double a = std::log(std::abs(x[best - 1]) + 1e-12), b = std::log(std::abs(x[best]) + 1e-12),
               c = std::log(std::abs(x[best + 1]) + 1e-12);
  // The offset leans towards the larger neighbour: logs 1, 3, 2 give 0.5 * -1 / -3, about 0.17 bin
  // upwards.
  const double offset = (a - 2 * b + c) == 0 ? 0 : 0.5 * (a - c) / (a - 2 * b + c);
  return (double(best) + offset) * bin_hz;
}

double peak_isolation(const std::vector<float>& signal, int rate, size_t start, size_t length,
                      double frequency) {
  const auto x = spectrum(signal, start, length);
  const double bin_hz = double(rate) / double(length);
  const auto peak = static_cast<long>(std::lround(frequency / bin_hz));
  const auto reach = static_cast<long>(std::ceil(0.05 * frequency / bin_hz));
  double other = 1e-12;
  for (long k = std::max(1L, peak - reach); k <= peak + reach; ++k) {
    // The Hann window spreads a steady tone over bins beside its peak, so the nearest three are
    // skipped. For 440 Hz at 44100 Hz and 32768 samples, the peak is bin 327 and bins 310 to 323
    // and 331 to 344 compete.
    if (std::labs(k - peak) > 3) other = std::max(other, std::abs(x[static_cast<size_t>(k)]));
  }
  return std::abs(x[static_cast<size_t>(peak)]) / other;
}

}  // namespace dosbox_test
