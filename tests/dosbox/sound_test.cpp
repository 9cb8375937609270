// The DOS build's music in DOSBox sounds as the hosted build's: it starts with the logo scene,
// its notes start at the same moments and its partials have the same pitch. DOSBox and our
// machine both run the GF1 at 617400 / 20 Hz and resample to 44.1 kHz, each its own way, so
// the recordings are compared by onsets and spectra, never sample by sample.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "tests/app/run_support.h"
#include "tests/dosbox/dosbox_run.h"
#include "tests/dosbox/dosbox_schedule.h"
#include "tests/dosbox/sound_match.h"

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
                                 kEscapeAfterPictures + " --timeout " + kEscapedShowLimit);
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
  const auto h_onsets = onsets(h, rate), d_onsets = onsets(d, rate);
  const OnsetAgreement ours = agree(h_onsets, d_onsets, 0.020, span);
  const OnsetAgreement theirs = agree(d_onsets, h_onsets, 0.020, span);
  std::printf(
      "music compared over %.1f s: %zu of %zu hosted onsets and %zu of %zu DOSBox onsets "
      "within 20 ms of the other's (worst %.1f ms, %.1f ms)\n",
      span, ours.agreeing, ours.reference, theirs.agreeing, theirs.reference, ours.worst_ms,
      theirs.worst_ms);
  ASSERT_GT(ours.reference, 50u);
  EXPECT_GE(ours.agreeing * 100, ours.reference * 95);
  EXPECT_GE(theirs.agreeing * 100, theirs.reference * 95);

  // Pitch: the strongest partial in 0.74 s windows held by a note, over the compared span.
  constexpr size_t kWindow = 32768;
  double worst_cents = 0;
  int windows = 0;
  for (double t = 1.0; t + kWindow / double(rate) < span; t += 3.0) {
    const auto at = static_cast<size_t>(t * rate);
    const double f = peak_frequency(h, rate, at, kWindow, 80.0, 4000.0);
    const double g = peak_frequency(d, rate, at, kWindow, f * 0.97, f * 1.03);
    const double cents = 1200.0 * std::log2(g / f);
    worst_cents = std::max(worst_cents, std::fabs(cents));
    ++windows;
  }
  std::printf("pitch of the strongest partial in %d windows: worst difference %.2f cents\n",
              windows, worst_cents);
  ASSERT_GT(windows, 5);
  EXPECT_LT(worst_cents, 10.0);
}

}  // namespace
}  // namespace dosbox_test
