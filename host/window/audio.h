#pragma once
// The card's sound on the host's audio device, converted by SDL from whatever rate the card
// runs at. Without a device the show plays silent.

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace host {

class WindowAudio {
 public:
  WindowAudio() = default;
  ~WindowAudio();
  WindowAudio(const WindowAudio&) = delete;
  WindowAudio& operator=(const WindowAudio&) = delete;

  // Opens the device; says so on standard error when there is none.
  void open();
  // `frames` stereo samples at `rate_hz`, following on from the previous call.
  void play(const int16_t* samples, size_t frames, double rate_hz);

 private:
  void rebuild_stream(int rate);
  void drain();

  bool subsystem_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec device_spec_{};
  SDL_AudioStream* stream_ = nullptr;
  int source_rate_ = 0;
  bool started_ = false;
};

}  // namespace host
