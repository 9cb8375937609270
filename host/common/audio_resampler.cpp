#include "host/common/audio_resampler.h"

#include <samplerate.h>

#include <stdexcept>
#include <string>

namespace host {

namespace {
constexpr int kChannels = 2;
// Band-limited sinc interpolation, the quickest of libsamplerate's good converters.
constexpr int kConverter = SRC_SINC_FASTEST;
}  // namespace

AudioResampler::AudioResampler() {
  int error = 0;
  state_ = src_new(kConverter, kChannels, &error);
  if (!state_) throw std::runtime_error(std::string("resampler: ") + src_strerror(error));
}

AudioResampler::~AudioResampler() {
  src_delete(state_);
}

void AudioResampler::process(const int16_t* samples, size_t frames, double rate_hz,
                             std::vector<int16_t>& out) {
  if (frames == 0) return;
  const double ratio = kOutputRate / rate_hz;
  if (ratio != ratio_) {
    // A new rate from this sample on, without gliding from the old one.
    src_set_ratio(state_, ratio);
    ratio_ = ratio;
  }
  in_.resize(frames * kChannels);
  src_short_to_float_array(samples, in_.data(), static_cast<int>(in_.size()));
  run(in_.data(), frames, false, out);
}

void AudioResampler::finish(std::vector<int16_t>& out) {
  if (ratio_ != 0.0) run(nullptr, 0, true, out);
  src_reset(state_);
  ratio_ = 0.0;
}

void AudioResampler::run(const float* in, size_t frames, bool end, std::vector<int16_t>& out) {
  const size_t room = static_cast<size_t>(static_cast<double>(frames) * ratio_) + 4096;
  out_.resize(room * kChannels);
  SRC_DATA data{};
  data.src_ratio = ratio_;
  data.end_of_input = end ? 1 : 0;
  while (true) {
    static const float kNothing[2] = {0, 0};  // the end is given with an empty, valid input
    data.data_in = in ? in : kNothing;
    data.input_frames = static_cast<long>(frames);
    data.data_out = out_.data();
    data.output_frames = static_cast<long>(room);
    if (const int error = src_process(state_, &data)) {
      throw std::runtime_error(std::string("resampler: ") + src_strerror(error));
    }
    const auto made = static_cast<size_t>(data.output_frames_gen);
    converted_.resize(made * kChannels);
    src_float_to_short_array(out_.data(), converted_.data(), static_cast<int>(made * kChannels));
    out.insert(out.end(), converted_.begin(), converted_.end());
    const auto used = static_cast<size_t>(data.input_frames_used);
    in = in ? in + used * kChannels : nullptr;
    frames -= used;
    // Done when all input is taken and, at the end, the filter has nothing more to give.
    if (frames == 0 && (!end || made == 0)) break;
  }
}

void ResamplingSink::on_audio(const int16_t* samples, size_t frames, double rate_hz) {
  resampler_.process(samples, frames, rate_hz, buffer_);
  deliver();
}

void ResamplingSink::finish() {
  resampler_.finish(buffer_);
  deliver();
}

void ResamplingSink::deliver() {
  if (!buffer_.empty()) output_(buffer_.data(), buffer_.size() / 2);
  buffer_.clear();
}

}  // namespace host
