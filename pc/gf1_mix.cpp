// GF1 synthesis: voice stepping, interpolation, volume, ramps, pan and the stereo sum.
//
// Per output sample and voice:
//   s     = (byte[i] << 8) + ((byte[i + 1] - byte[i]) * frac >> 1)   (frac = pos & 1FFh)
//   side += s * gain, rounded toward zero,  gain = volume gain (Q24) * pan gain (Q16) >> 16
// and each side of the 32-bit sum is saturated to 16 bits. Positions, volumes and gains are
// integers; the one product per side is taken in single precision, where the gain is exact and
// the rounding error stays far below one output step, so that it vectorises. Every operation
// is IEEE-defined: the same writes at the same times give the same samples on every run.
#include <algorithm>
#include <cmath>

#include "pc/gf1.h"

#include "hw/gf1_registers.h"

namespace pc {

using namespace hw::gf1;

namespace {

// Volume v (12 bits, 256 steps per octave): (1 + m/256) * 2^(e - 16) with e = v >> 8,
// m = v & FFh, as a Q24 number: (256 + m) << e. Volume 0 is silent.
struct Tables {
  std::array<int32_t, 4096> volume{};
  std::array<int32_t, 16> pan_left{};
  std::array<int32_t, 16> pan_right{};
  Tables() {
    for (int v = 1; v < 4096; ++v) volume[v] = (256 + (v & 0xFF)) << (v >> 8);
    // Pan law: right = sqrt(p / 15), left = sqrt((15 - p) / 15), in Q16.
    for (int p = 0; p < 16; ++p) {
      pan_right[p] = static_cast<int32_t>(std::lround(std::sqrt(p / 15.0) * 65536.0));
      pan_left[p] = static_cast<int32_t>(std::lround(std::sqrt((15 - p) / 15.0) * 65536.0));
    }
  }
};
const Tables kTables;

int32_t side_gain(int32_t volume_gain, int32_t pan_gain) {
  return static_cast<int32_t>((static_cast<int64_t>(volume_gain) * pan_gain) >> 16);
}
// A Q24 gain (at most 2^24) as a float: exact.
float gain_factor(int32_t gain) {
  return static_cast<float>(gain) * (1.0f / 16777216.0f);
}
int32_t scaled(int32_t s, float gain) {
  return static_cast<int32_t>(static_cast<float>(s) * gain);
}

}  // namespace

// Sample n (from 0) ends at origin + after(n + 1), rounded down to a picosecond; rendering
// up to t computes every sample whose end is at or before t.
void Gf1::restart_timing() {
  origin_ = now_;
  rendered_ = 0;
  next_end_ = origin_ + sample_period().after(1);
}

void Gf1::render_to(Time t) {
  if (t < next_end_) return;
  const RationalPeriod period = sample_period();
  int64_t target = period.count_at(t - origin_);
  if (period.after(target + 1) <= t - origin_) ++target;
  while (rendered_ < target) {
    const int n = static_cast<int>(std::min<int64_t>(target - rendered_, kChunk));
    mix(n);
    rendered_ += n;
    total_samples_ += n;
    segments_.back().frames += static_cast<size_t>(n);
  }
  next_end_ = origin_ + period.after(rendered_ + 1);
}

// The interpolated 16-bit value at a position, between its byte and the next in memory.
int32_t Gf1::sample_at(uint32_t pos) const {
  const uint32_t i = pos >> kFractionBits;
  const int32_t s0 = dram_[i];
  const int32_t s1 = dram_[i + 1];
  return s0 * 256 + (((s1 - s0) * static_cast<int32_t>(pos & kFractionMask)) >> 1);
}

void Gf1::mix(int frames) {
  const size_t at = out_.size();
  out_.resize(at + 2 * static_cast<size_t>(frames), 0);
  // In reset the chip is frozen: nothing moves and nothing sounds.
  if (!(reset_ & kResetRun)) return;

  int32_t acc[2 * kChunk];  // left sums, then right sums
  std::fill_n(acc, 2 * kChunk, 0);
  int32_t const_left = 0;
  int32_t const_right = 0;
  for (int i = 0; i < active_voices_; ++i) {
    mix_voice(voices_[i], acc, frames, const_left, const_right);
  }
  // The voices run on while the DAC is off or the mixer has the output switched off.
  const bool audible = (reset_ & kResetDacEnable) && !(mix_control_ & kMixOutputOff);
  if (!audible) return;
  int16_t* out = out_.data() + at;
  for (int j = 0; j < frames; ++j) {
    out[2 * j] = static_cast<int16_t>(std::clamp(acc[j] + const_left, -32768, 32767));
    out[2 * j + 1] = static_cast<int16_t>(std::clamp(acc[kChunk + j] + const_right, -32768, 32767));
  }
}

// One voice over `frames` samples. A voice that neither moves nor ramps adds the same value
// to every sample, so it is summed once into `const_left`/`const_right`. Otherwise the run is
// cut at every event (loop end, ramp step) and each piece is mixed with fixed gains.
void Gf1::mix_voice(Voice& v, int32_t* acc, int frames, int32_t& const_left, int32_t& const_right) {
  VoiceRun run;
  run.play = v.playing();
  run.ramp = v.ramping();
  run.step = v.frequency >> 1;
  if (!run.ramp && (!run.play || (run.step == 0 && v.pos < v.end))) {
    add_constant_voice(v, const_left, const_right);
    return;
  }
  for (int k = 0; k < frames;) {
    const int seg = segment_length(v, frames - k, run);
    mix_segment(v, acc + k, acc + kChunk + k, seg, run);
    k += seg;
    end_segment(v, seg, run);
  }
}

// A still voice: the value at its position times its gains, once for the whole chunk.
void Gf1::add_constant_voice(const Voice& v, int32_t& const_left, int32_t& const_right) const {
  const int32_t s = sample_at(v.pos);
  const int32_t g = kTables.volume[v.volume];
  const_left += scaled(s, gain_factor(side_gain(g, kTables.pan_left[v.pan])));
  const_right += scaled(s, gain_factor(side_gain(g, kTables.pan_right[v.pan])));
}

// Samples until the next event, at most `max_frames`: the next ramp step, or the sample after
// which the position reaches the end (then `run.at_end` is set).
int Gf1::segment_length(const Voice& v, int max_frames, VoiceRun& run) const {
  int seg = max_frames;
  run.ramp_period = 0;
  if (run.ramp) {
    run.ramp_period = 1u << (3 * (v.ramp_rate >> kRampRateShift));
    seg = std::min(seg, static_cast<int>(run.ramp_period - v.ramp_count));
  }
  run.at_end = false;
  if (!run.play) return seg;
  int64_t until_end = INT64_MAX;
  if (v.pos >= v.end) {
    until_end = 1;
  } else if (run.step != 0) {
    until_end = (v.end - v.pos + run.step - 1) / run.step;
  }
  if (until_end <= seg) {
    seg = static_cast<int>(until_end);
    run.at_end = true;
  }
  return seg;
}

// `frames` samples at fixed gains into the left and right sums, moving the position if the
// voice plays.
void Gf1::mix_segment(Voice& v, int32_t* __restrict left, int32_t* __restrict right, int frames,
                      const VoiceRun& run) const {
  const int32_t g = kTables.volume[v.volume];
  const float gl = gain_factor(side_gain(g, kTables.pan_left[v.pan]));
  const float gr = gain_factor(side_gain(g, kTables.pan_right[v.pan]));
  if (!run.play || run.step == 0) {
    const int32_t s = sample_at(v.pos);
    const int32_t l = scaled(s, gl);
    const int32_t r = scaled(s, gr);
    for (int j = 0; j < frames; ++j) {
      left[j] += l;
      right[j] += r;
    }
    return;
  }
  // Interpolate first, then scale: the second loop has no memory gathers.
  const int8_t* mem = dram_.data();
  int32_t values[kChunk];
  uint32_t p = v.pos;
  for (int j = 0; j < frames; ++j) {
    const uint32_t i = p >> kFractionBits;
    const int32_t s0 = mem[i];
    const int32_t s1 = mem[i + 1];
    values[j] = s0 * 256 + (((s1 - s0) * static_cast<int32_t>(p & kFractionMask)) >> 1);
    p += run.step;
  }
  v.pos = p;
  for (int j = 0; j < frames; ++j) {
    left[j] += scaled(values[j], gl);
    right[j] += scaled(values[j], gr);
  }
}

// After a segment of `frames` samples: at the end address a looping voice goes back to its
// loop start keeping the overshoot, a one-shot voice stops there; a ramp due steps.
void Gf1::end_segment(Voice& v, int frames, VoiceRun& run) {
  if (run.at_end) {
    if (v.control & kVoiceLoopEnable) {
      v.pos = (v.start + (v.pos - v.end)) & kPositionMask;
    } else {
      v.pos = v.end;  // one-shot: the chip stops the voice at its end
      v.control |= kVoiceStopped;
      run.play = false;
    }
  }
  if (!run.ramp) return;
  v.ramp_count += static_cast<uint32_t>(frames);
  if (v.ramp_count == run.ramp_period) {
    v.ramp_count = 0;
    step_ramp(v);
    run.ramp = v.ramping();
  }
}

// One step of the ramp engine: the volume moves by the increment towards its bound. Without
// loop it stops exactly at the bound; with loop it starts again from the other bound, or
// turns round when bidirectional.
void Gf1::step_ramp(Voice& v) {
  const int inc = v.ramp_rate & kRampIncrementMask;
  const int low = v.ramp_start << 4;
  const int high = v.ramp_end << 4;
  const bool down = v.ramp_control & kRampDecreasing;
  int vol = v.volume + (down ? -inc : inc);
  const bool reached = down ? vol <= low : vol >= high;
  if (reached) {
    const int bound = down ? low : high;
    if (!(v.ramp_control & kRampLoopEnable)) {
      vol = bound;
      v.ramp_control |= kRampStopped;
    } else if (v.ramp_control & kRampBidirectional) {
      vol = bound;
      v.ramp_control ^= kRampDecreasing;
    } else {
      vol = down ? high : low;
    }
  }
  v.volume = static_cast<uint16_t>(std::clamp(vol, 0, 4095));
}

}  // namespace pc
