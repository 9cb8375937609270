// The card's sound on its way out: resampled to 44.1 kHz and written as a WAV file whose
// header is right at every moment, however the run ends.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "host/common/audio_resampler.h"
#include "host/common/audio_wav_writer.h"
#include "tests/gf1/gf1_fixture.h"
#include "tests/support/run_support.h"

namespace gf1_test {
namespace {

namespace fs = std::filesystem;

struct Wav {
  uint32_t riff_size = 0, rate = 0, data_size = 0;
  uint16_t format = 0, channels = 0, bits = 0;
  uintmax_t file_size = 0;
  std::vector<int16_t> samples;
};

uint32_t le32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24;
}
uint16_t le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

Wav read_wav(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
  Wav w;
  w.file_size = bytes.size();
  if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVEfmt ", 8) != 0 ||
      std::memcmp(bytes.data() + 36, "data", 4) != 0) {
    ADD_FAILURE() << path << " is not a WAV file";
    return w;
  }
  w.riff_size = le32(&bytes[4]);
  w.format = le16(&bytes[20]);
  w.channels = le16(&bytes[22]);
  w.rate = le32(&bytes[24]);
  w.bits = le16(&bytes[34]);
  w.data_size = le32(&bytes[40]);
  w.samples.resize((bytes.size() - 44) / 2);
  if (!w.samples.empty()) std::memcpy(w.samples.data(), bytes.data() + 44, w.samples.size() * 2);
  return w;
}

// Header and file agree: a reader sees exactly the samples that are there.
void expect_consistent(const Wav& w, size_t frames) {
  EXPECT_EQ(w.format, 1);
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.bits, 16);
  EXPECT_EQ(w.rate, 44100u);
  EXPECT_EQ(w.data_size, frames * 4);
  EXPECT_EQ(w.riff_size, w.data_size + 36);
  EXPECT_EQ(w.file_size, 44 + frames * 4);
}

fs::path temp_file(const char* name) {
  return fs::temp_directory_path() /
         (std::string("retrace-gf1-") + std::to_string(getpid()) + name);
}

// Frequency of the left channel from its rising zero crossings.
double tone_hz(const std::vector<int16_t>& s, size_t from, size_t to, double rate) {
  double first = -1, last = -1;
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) {
    const int y0 = s[2 * (i - 1)], y1 = s[2 * i];
    if (y0 < 0 && y1 >= 0) {
      const double t = static_cast<double>(i - 1) + static_cast<double>(-y0) / (y1 - y0);
      if (first < 0) first = t;
      last = t;
      ++n;
    }
  }
  return (n - 1) / (last - first) * rate;
}

std::vector<int16_t> sine_block(size_t frames, double hz, double rate, size_t offset) {
  std::vector<int16_t> s;
  for (size_t i = 0; i < frames; ++i) {
    const auto v = static_cast<int16_t>(std::lround(
        12000 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i + offset) / rate)));
    s.push_back(v);
    s.push_back(v);
  }
  return s;
}

TEST(Gf1AudioOut, ResamplerKeepsLengthAndPitchAcrossRateChanges) {
  host::AudioResampler r;
  std::vector<int16_t> out;
  // Half a second at 30 870 Hz, then half a second at 19 293.75 Hz, in frame-sized blocks.
  for (double rate : {30870.0, 19293.75}) {
    const auto half = static_cast<size_t>(rate / 2);
    for (size_t at = 0; at < half; at += 441) {
      const size_t n = std::min<size_t>(441, half - at);
      r.process(sine_block(n, 1000, rate, at).data(), n, rate, out);
    }
  }
  r.finish(out);
  const size_t frames = out.size() / 2;
  EXPECT_NEAR(static_cast<double>(frames), 44100.0, 16.0);
  EXPECT_NEAR(tone_hz(out, 1000, 20000, 44100), 1000.0, 1.0);
  EXPECT_NEAR(tone_hz(out, 24000, 43000, 44100), 1000.0, 1.0);
}

TEST(Gf1AudioOut, WavHeaderIsRightAfterEveryBlockAndAtClose) {
  const fs::path path = temp_file("-blocks.wav");
  host::WavWriter wav;
  std::string error;
  ASSERT_TRUE(wav.open(path.string(), 44100, error)) << error;
  expect_consistent(read_wav(path), 0);
  const std::vector<int16_t> block = sine_block(630, 440, 44100, 0);
  for (size_t i = 1; i <= 3; ++i) {
    wav.write(block.data(), 630);
    expect_consistent(read_wav(path), 630 * i);
  }
  wav.close();
  wav.close();
  const Wav w = read_wav(path);
  expect_consistent(w, 3 * 630);
  EXPECT_EQ(w.samples[2 * 700], block[2 * 70]);
  fs::remove(path);
}

TEST(Gf1AudioOut, WavOfAKilledProcessIsReadable) {
  const fs::path path = temp_file("-killed.wav");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    host::WavWriter wav;
    std::string error;
    if (!wav.open(path.string(), 44100, error)) _exit(1);
    const std::vector<int16_t> block = sine_block(1000, 440, 44100, 0);
    for (int i = 0; i < 5; ++i) wav.write(block.data(), 1000);
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  expect_consistent(read_wav(path), 5000);
  fs::remove(path);
}

TEST(Gf1AudioOut, WavOpenReportsAnUnwritablePath) {
  host::WavWriter wav;
  std::string error;
  EXPECT_FALSE(wav.open("/nonexistent-folder/x.wav", 44100, error));
  EXPECT_NE(error.find("/nonexistent-folder/x.wav"), std::string::npos) << error;
  EXPECT_FALSE(wav.is_open());
}

// A test tone through the whole path: register operations, the card, the machine's hand-over
// at every retrace, the resampler and the WAV file.
TEST(Gf1AudioOut, TestToneReachesTheWavFileAtItsPitch) {
  const fs::path path = temp_file("-tone.wav");
  host::WavWriter wav;
  std::string error;
  ASSERT_TRUE(wav.open(path.string(), 44100, error)) << error;
  host::ResamplingSink sink([&](const int16_t* s, size_t n) { wav.write(s, n); });

  Gf1Card card(0x240, 0x240);
  pc::Machine& machine = card.machine();
  machine.set_audio_sink(&sink);
  card.power_up();
  card.load(0x100, [] {
    std::vector<int8_t> s;
    for (int i = 0; i <= 64; ++i) {
      s.push_back(static_cast<int8_t>(std::lround(100 * std::sin(2 * std::numbers::pi * i / 64))));
    }
    return s;
  }());
  // 64 bytes a cycle at FC 0x0880 (2.125 bytes a sample): 30870 * 2.125 / 64 = 1024.9 Hz.
  card.start(0, {.start = 0x100,
                 .loop_start = 0x100,
                 .end = 0x140,
                 .frequency = 0x0880,
                 .volume = 0xE000,
                 .pan = 7});
  machine.advance_to(2 * pc::kPicosecondsPerSecond);
  machine.flush_audio();
  sink.finish();
  wav.close();

  const Wav w = read_wav(path);
  const size_t frames = w.samples.size() / 2;
  expect_consistent(w, frames);
  EXPECT_NEAR(static_cast<double>(frames), 88200.0, 8.0);
  EXPECT_NEAR(tone_hz(w.samples, 1000, 80000, 44100), 30870.0 * 2.125 / 64, 0.5);
  // Volume E000h is a quarter of full scale; pan 7 a little left of the middle.
  const int16_t peak = *std::max_element(w.samples.begin(), w.samples.end());
  EXPECT_NEAR(peak, 100 * 256 * 0.25 * std::sqrt(8 / 15.0), 150);
  if (!HasFailure()) fs::remove(path);
}

// --wav on the executable: the sound from power-on to the last frame, silent while the card is
// muted or absent, with or without the card and at either base port.
TEST(Gf1AudioOut, HeadlessWavLastsAsLongAsTheRun) {
  struct Case {
    const char* answers;
    const char* gus_port;
  };
  for (const Case c : {Case{"2", "220"}, Case{"11", "220"}, Case{"12", "240"}}) {
    SCOPED_TRACE(c.answers);
    const fs::path wav = temp_file("-run.wav");
    const fs::path log = temp_file("-run.csv");
    const auto run = app_test::run_retrace(std::string("--headless --answers ") + c.answers +
                                           " --gus-port " + c.gus_port + " --wav " + wav.string() +
                                           " --frame-log " + log.string() + " --max-frames 150");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    std::ifstream csv(log);
    std::string line, last;
    while (std::getline(csv, line)) last = line;
    // frame,time_s,...: the run ends at the retrace of its last frame.
    const size_t comma = last.find(',');
    const double end_s = std::stod(last.substr(comma + 1));
    const Wav w = read_wav(wav);
    const size_t frames = w.samples.size() / 2;
    expect_consistent(w, frames);
    EXPECT_NEAR(static_cast<double>(frames), end_s * 44100, 12.0);
    fs::remove(wav);
    fs::remove(log);
  }
}

}  // namespace
}  // namespace gf1_test
