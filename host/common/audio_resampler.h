#pragma once
// The machine's audio, at whatever rate its card runs, turned into 44.1 kHz stereo 16-bit
// with libsamplerate. A change of the input rate takes effect at once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "pc/frame.h"

struct SRC_STATE_tag;

namespace host {

class AudioResampler {
 public:
  static constexpr int kOutputRate = 44100;

  AudioResampler();
  ~AudioResampler();
  AudioResampler(const AudioResampler&) = delete;
  AudioResampler& operator=(const AudioResampler&) = delete;

  // Appends to `out` the interleaved output for `frames` stereo input samples at `rate_hz`.
  void process(const int16_t* samples, size_t frames, double rate_hz, std::vector<int16_t>& out);
  // End of input: appends what the filter still holds. Later input starts a new stream.
  void finish(std::vector<int16_t>& out);

 private:
  void run(const float* in, size_t frames, bool end, std::vector<int16_t>& out);

  SRC_STATE_tag* state_ = nullptr;
  double ratio_ = 0.0;  // output rate / input rate in force; 0 before the first input
  std::vector<float> in_;
  std::vector<float> out_;
  std::vector<int16_t> converted_;
};

// An audio sink that hands the machine's sound on at 44.1 kHz.
class ResamplingSink : public pc::AudioSink {
 public:
  using Output = std::function<void(const int16_t* samples, size_t frames)>;
  explicit ResamplingSink(Output output) : output_(std::move(output)) {}

  void on_audio(const int16_t* samples, size_t frames, double rate_hz) override;
  // Hands on the rest at the end of the run.
  void finish();

 private:
  void deliver();

  Output output_;
  AudioResampler resampler_;
  std::vector<int16_t> buffer_;
};

}  // namespace host
