#pragma once
// What the machine hands to the host: scanned-out frames and the card's audio.

#include <cstddef>
#include <cstdint>

#include "pc/clock.h"

namespace pc {

// One frame as the monitor shows it, at the scan-line resolution of the mode in force
// (320 x 400 for a double-scanned 320 x 200 mode, 640 x 480 for mode 12h, 720 x 400 for text).
// The picture always fills a 4:3 screen, whatever its pixel counts.
struct Frame {
  int width = 0;
  int height = 0;
  const uint8_t* rgb = nullptr;  // width * height pixels of R, G, B, top row first
  double refresh_hz = 0.0;       // from the CRTC totals and the dot clock in force
  uint64_t number = 0;           // the N-th start of vertical retrace since power-on, from 0
  Time time = 0;                 // the moment of that retrace start
  uint16_t start_address = 0;    // CRTC start address the frame was scanned from
  // Nothing that reaches the screen has changed since the frame before: `rgb` holds the same
  // pixels, so sinks that only show or encode pictures may skip it.
  bool repeated = false;
  // rgb_hash() of the pixels, computed once by the machine when the picture changes; 0 in a
  // frame that was made elsewhere and not hashed.
  uint64_t rgb_hash = 0;
};

// 64-bit XXH3 hash of RGB bytes, the same value on every run and machine, computed with the
// widest vector unit the processor has.
uint64_t rgb_hash(const uint8_t* rgb, size_t bytes);

class FrameSink {
 public:
  virtual ~FrameSink() = default;
  // Called at each start of vertical retrace, in virtual time order. May throw to end the run.
  virtual void on_frame(const Frame& frame) = 0;
};

// Stereo 16-bit audio as the machine produces it, at the rate the card runs at.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // `frames` stereo sample pairs (left, right interleaved) at `rate_hz`, following on
  // without a gap from the previous call.
  virtual void on_audio(const int16_t* samples, size_t frames, double rate_hz) = 0;
};

}  // namespace pc
