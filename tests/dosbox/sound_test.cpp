// The DOS build's music in DOSBox sounds as the hosted build's: it starts with the logo scene,
// its notes start at the same moments and its partials have the same pitch. DOSBox and our
// machine both run the GF1 at 617400 / 20 Hz and resample to 44.1 kHz, each its own way, so
// the recordings are compared by onsets and spectra, never sample by sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/dosbox/dosbox_run.h"
#include "tests/dosbox/dosbox_schedule.h"
#include "tests/dosbox/sound_match.h"
#include "tests/support/run_support.h"

namespace dosbox_test {
namespace {

constexpr float kSilence = 0.002f;  // of full scale
// The hosted show's music starts with the logo scene, after the 1276 frames of the pictures.
constexpr double kPicturesSeconds = 1276 / 70.086;

TEST(DosboxSound, MusicAgreesInOnsetsAndPitch) {
  const std::string wav_path = app_test::temp_path("hosted.wav");
  const auto hosted_run = app_test::run_retrace("--headless --answers 11 --wav " + wav_path);
  ASSERT_EQ(hosted_run.exit_code, 0) << hosted_run.err;
  const Sound hosted_sound = read_wav(wav_path);

  const DosboxRun run =
      run_in_dosbox("sound", std::string("--answers 11 --capture capture --keys ") +
                                 kEscapeAfterLogo + " --timeout " + kEscapedShowLimit);
  ASSERT_EQ(run.exit_code, 0) << "see " << run.folder << "/run.log";
  const std::string wav = first_file(run.folder + "/capture", ".wav");
  ASSERT_FALSE(wav.empty()) << "DOSBox recorded no sound";
  const Sound dosbox_sound = read_wav(wav);
  ASSERT_EQ(dosbox_sound.rate, hosted_sound.rate);
  const int rate = hosted_sound.rate;

  const auto hosted = mono(hosted_sound), dosbox = mono(dosbox_sound);
  const size_t hosted_start = first_sound(hosted, kSilence);
  const size_t dosbox_start = first_sound(dosbox, kSilence);
  ASSERT_LT(dosbox_start, dosbox.size()) << "the DOSBox capture is silent";
  // The music starts as the logo scene starts: right after the pictures in the hosted run.
  EXPECT_NEAR(double(hosted_start) / rate, kPicturesSeconds, 0.1);

  const std::vector<float> h(hosted.begin() + static_cast<long>(hosted_start), hosted.end());
  const std::vector<float> d(dosbox.begin() + static_cast<long>(dosbox_start), dosbox.end());
  // Both recordings up to the end of the shorter, less the fade at the show's end.
  const double span = double(std::min(h.size(), d.size())) / rate - 2.0;
  ASSERT_GT(span, 20.0) << "too little music captured";
  // Onsets: in every 2 s window the rises of the two recordings line up best at a shift of at
  // most 20 ms.
  // DOSBox's recording can jump once in the first seconds of the music, where its window
  // changes size at the logo's mode set (docs/dos.md): the windows that start there are
  // reported, and the bounds hold for every window after them.
  constexpr double kDosboxSettleSeconds = 6.0;
  const auto all_lags = onset_lags(h, d, rate, 2.0, 0.1, span);
  std::vector<WindowLag> lags;
  std::string early;
  for (const WindowLag& w : all_lags) {
    if (w.at_s >= kDosboxSettleSeconds) {
      lags.push_back(w);
    } else {
      char lag[32];
      std::snprintf(lag, sizeof lag, " %.0f ms", w.lag_s * 1000.0);
      early += lag;
    }
  }
  double worst_lag_ms = 0, least_correlation = 1;
  size_t within_20_ms = 0;
  for (const WindowLag& w : lags) {
    const double lag_ms = std::fabs(w.lag_s) * 1000.0;
    worst_lag_ms = std::max(worst_lag_ms, lag_ms);
    least_correlation = std::min(least_correlation, w.correlation);
    if (lag_ms <= 20.0) ++within_20_ms;
  }
  const auto h_onsets = onsets(h, rate), d_onsets = onsets(d, rate);
  const OnsetAgreement ours = agree(h_onsets, d_onsets, 0.020, span);
  // Pitch: the strongest partial over 0.74 s where a note holds (its frequency the same in both
  // halves of the window in the hosted recording), against the partial of DOSBox's recording
  // nearest to it. A note can hold several partials a few cents apart (the pad's three saws are
  // 1/80 of the pitch apart, and voices share harmonics); the two mixes weigh them differently,
  // so the strongest one of DOSBox's can be a neighbour (docs/dos.md): each partial is compared
  // with its own. A uniform shift of every partial still shows in the windows of a note with
  // one partial.
  constexpr size_t kWindow = 32768;
  constexpr double kPartOfStrongest = 0.25;
  std::vector<double> differences;
  size_t single_partial = 0;
  auto cents = [](double a, double b) { return 1200.0 * std::log2(b / a); };
  for (double t = 1.0; t + kWindow / double(rate) < span; t += 0.5) {
    const auto at = static_cast<size_t>(t * rate);
    const double f = peak_frequency(h, rate, at, kWindow, 80.0, 4000.0);
    const double first = peak_frequency(h, rate, at, kWindow / 2, f * 0.97, f * 1.03);
    const double second =
        peak_frequency(h, rate, at + kWindow / 2, kWindow / 2, f * 0.97, f * 1.03);
    if (std::fabs(cents(first, second)) > 3.0) continue;
    if (peak_isolation(h, rate, at, kWindow, f) < 4.0) continue;  // one partial, not a cluster
    const auto near = partials(d, rate, at, kWindow, f * 0.97, f * 1.03, kPartOfStrongest);
    differences.push_back(nearest_cents(f, near));
    if (near.size() == 1) ++single_partial;
  }
  std::sort(differences.begin(), differences.end());
  const int windows = static_cast<int>(differences.size());
  const double worst_cents = differences.empty() ? 0 : differences.back();
  const double median_cents = differences.empty() ? 0 : differences[differences.size() / 2];
  const auto within = static_cast<size_t>(
      std::count_if(differences.begin(), differences.end(), [](double c) { return c < 10.0; }));
  std::printf(
      "music compared over %.1f s from its start: onsets line up within 20 ms in %zu of %zu "
      "windows of 2 s from %.0f s on, worst %.0f ms (least correlation %.2f; before:%s); %zu of "
      "%zu single onsets of the "
      "hosted music "
      "found within 20 ms in DOSBox's; pitch of the strongest partial in %d windows of a held "
      "note (%zu with one partial in DOSBox's): %zu within 10 cents, median %.2f, worst %.2f "
      "cents\n",
      span, within_20_ms, lags.size(), kDosboxSettleSeconds, worst_lag_ms, least_correlation,
      early.c_str(), ours.agreeing, ours.reference, windows, single_partial, within, median_cents,
      worst_cents);
  ASSERT_GT(lags.size(), 8u);
  // Where one mix's loudest rises are another channel's than in the other mix, a window can
  // line up a step off (docs/dos.md): one window in ten may, by at most 30 ms.
  EXPECT_GE(within_20_ms * 10, lags.size() * 9);
  EXPECT_LE(worst_lag_ms, 30.0);
  EXPECT_GT(least_correlation, 0.4);
  ASSERT_GE(windows, 5);
  EXPECT_EQ(within, differences.size()) << "worst " << worst_cents << " cents";
  EXPECT_GE(single_partial, 3u) << "too few windows that would show a shift of every partial";
  EXPECT_LT(median_cents, 2.0);
}

}  // namespace
}  // namespace dosbox_test
