#pragma once
// Compares two recordings of the show's music that were made by different synthesisers and
// resamplers: where the notes start (onsets, from the rise of the short-time energy) and the
// pitch of the partials (the peak of a long spectrum), never sample by sample.

#include <cstdint>
#include <vector>

#include "tests/dosbox/dosbox_run.h"

namespace dosbox_test {

// Mono, as floating point, from interleaved 16-bit stereo.
std::vector<float> mono(const Sound& sound);

// The first sample whose magnitude passes `threshold` (of full scale), or the length.
size_t first_sound(const std::vector<float>& signal, float threshold);

// Onset times in seconds: a rise of the energy in 5 ms steps by more than 9 dB over its least
// value in the 50 ms before, at least 60 ms after the previous onset.
std::vector<double> onsets(const std::vector<float>& signal, int rate);

struct OnsetAgreement {
  size_t reference = 0;  // onsets in the reference within the compared span
  size_t agreeing = 0;   // of those, with an onset of the other within the tolerance
  double worst_ms = 0;   // largest distance among the agreeing ones
};
OnsetAgreement agree(const std::vector<double>& reference, const std::vector<double>& other,
                     double tolerance_s, double span_s);

// How far `other` lags `reference`, in seconds, in each window of `window_s` seconds: the
// shift (up to `search_s` either way) at which the two onset strengths (the rises of the
// log energy in 5 ms steps) correlate best. A window without a clear rise in the reference
// is left out. Level and balance differences between two mixes change the strengths, not
// where they rise.
struct WindowLag {
  double at_s;
  double lag_s;
  double correlation;
};
std::vector<WindowLag> onset_lags(const std::vector<float>& reference,
                                  const std::vector<float>& other, int rate, double window_s,
                                  double search_s, double span_s);

// The frequency in Hz of the strongest spectral peak between `low` and `high` Hz, over
// `length` samples (a power of two) from `start`, refined between bins.
double peak_frequency(const std::vector<float>& signal, int rate, size_t start, size_t length,
                      double low, double high);

// How far the peak at `frequency` stands out: its magnitude over the largest other one
// within 5 % of it (more than three bins away).
double peak_isolation(const std::vector<float>& signal, int rate, size_t start, size_t length,
                      double frequency);

}  // namespace dosbox_test
