#include "host/window/audio.h"

#include <iostream>

namespace host {

namespace {
constexpr int kAudioRate = 44100;
// The device starts once this much is queued, so that it does not run dry at once.
constexpr Uint32 kStartBytes = kAudioRate / 20 * 4;
}  // namespace

WindowAudio::~WindowAudio() {
  if (stream_) SDL_FreeAudioStream(stream_);
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void WindowAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "retrace: no audio device (" << SDL_GetError() << "); playing silent\n";
    return;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;  // 23 ms a wake-up of the device's thread
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &device_spec_, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    std::cerr << "retrace: no audio device (" << SDL_GetError() << "); playing silent\n";
  }
}

void WindowAudio::play(const int16_t* samples, size_t frames, double rate_hz) {
  if (device_ == 0) return;
  const int rate = static_cast<int>(rate_hz + 0.5);
  if (rate != source_rate_) rebuild_stream(rate);
  if (!stream_) return;
  SDL_AudioStreamPut(stream_, samples, static_cast<int>(frames * 4));
  drain();
  if (!started_ && SDL_GetQueuedAudioSize(device_) > kStartBytes) {
    SDL_PauseAudioDevice(device_, 0);
    started_ = true;
  }
}

// A new rate of the card: what the old converter still holds is played out first.
void WindowAudio::rebuild_stream(int rate) {
  source_rate_ = rate;
  if (stream_) {
    SDL_AudioStreamFlush(stream_);
    drain();
    SDL_FreeAudioStream(stream_);
  }
  stream_ = SDL_NewAudioStream(AUDIO_S16SYS, 2, rate, AUDIO_S16SYS, 2, device_spec_.freq);
}

void WindowAudio::drain() {
  int16_t buffer[2048];
  int got = 0;
  while ((got = SDL_AudioStreamGet(stream_, buffer, sizeof buffer)) > 0) {
    SDL_QueueAudio(device_, buffer, static_cast<Uint32>(got));
  }
}

}  // namespace host
