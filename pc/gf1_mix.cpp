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

namespace pc {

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
  const uint32_t i = pos >> 9;
  const int32_t s0 = dram_[i];
  const int32_t s1 = dram_[i + 1];
  return s0 * 256 + (((s1 - s0) * static_cast<int32_t>(pos & 0x1FF)) >> 1);
}

void Gf1::mix(int frames) {
  const size_t at = out_.size();
  out_.resize(at + 2 * static_cast<size_t>(frames), 0);
  // In reset the chip is frozen: nothing moves and nothing sounds.
  if (!(reset_ & 0x01)) return;

  int32_t acc[2 * kChunk];  // left sums, then right sums
  std::fill_n(acc, 2 * kChunk, 0);
  int32_t const_left = 0;
  int32_t const_right = 0;
  for (int i = 0; i < active_voices_; ++i) {
    mix_voice(voices_[i], acc, frames, const_left, const_right);
  }
  // The voices run on while the DAC is off or the mixer has the output switched off.
  const bool audible = (reset_ & 0x02) && !(mix_control_ & 0x02);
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
  bool play = v.playing();
  bool ramp = v.ramping();
  const uint32_t step = v.frequency >> 1;
  if (!ramp && (!play || (step == 0 && v.pos < v.end))) {
    const int32_t s = sample_at(v.pos);
    const int32_t g = kTables.volume[v.volume];
    const_left += scaled(s, gain_factor(side_gain(g, kTables.pan_left[v.pan])));
    const_right += scaled(s, gain_factor(side_gain(g, kTables.pan_right[v.pan])));
    return;
  }

  const int8_t* mem = dram_.data();
  int k = 0;
  while (k < frames) {
    int seg = frames - k;
    uint32_t ramp_period = 0;
    if (ramp) {
      ramp_period = 1u << (3 * (v.ramp_rate >> 6));
      seg = std::min(seg, static_cast<int>(ramp_period - v.ramp_count));
    }
    // Samples up to and including the one after which the position reaches the end.
    bool at_end = false;
    if (play) {
      int64_t until_end = INT64_MAX;
      if (v.pos >= v.end) {
        until_end = 1;
      } else if (step != 0) {
        until_end = (v.end - v.pos + step - 1) / step;
      }
      if (until_end <= seg) {
        seg = static_cast<int>(until_end);
        at_end = true;
      }
    }

    const int32_t g = kTables.volume[v.volume];
    const float gl = gain_factor(side_gain(g, kTables.pan_left[v.pan]));
    const float gr = gain_factor(side_gain(g, kTables.pan_right[v.pan]));
    int32_t* __restrict left = acc + k;
    int32_t* __restrict right = acc + kChunk + k;
    if (play && step != 0) {
      // Interpolate first, then scale: the second loop has no memory gathers.
      int32_t values[kChunk];
      uint32_t p = v.pos;
      for (int j = 0; j < seg; ++j) {
        const uint32_t i = p >> 9;
        const int32_t s0 = mem[i];
        const int32_t s1 = mem[i + 1];
        values[j] = s0 * 256 + (((s1 - s0) * static_cast<int32_t>(p & 0x1FF)) >> 1);
        p += step;
      }
      v.pos = p;
      for (int j = 0; j < seg; ++j) {
        left[j] += scaled(values[j], gl);
        right[j] += scaled(values[j], gr);
      }
    } else {
      const int32_t s = sample_at(v.pos);
      const int32_t l = scaled(s, gl);
      const int32_t r = scaled(s, gr);
      for (int j = 0; j < seg; ++j) {
        left[j] += l;
        right[j] += r;
      }
    }
    k += seg;

    if (at_end) {
      if (v.control & 0x08) {
        v.pos = (v.start + (v.pos - v.end)) & kPosMask;
      } else {
        v.pos = v.end;  // one-shot: the chip stops the voice at its end
        v.control |= 0x01;
        play = false;
      }
    }
    if (ramp) {
      v.ramp_count += static_cast<uint32_t>(seg);
      if (v.ramp_count == ramp_period) {
        v.ramp_count = 0;
        step_ramp(v);
        ramp = v.ramping();
      }
    }
  }
}

// One step of the ramp engine: the volume moves by the increment towards its bound. Without
// loop it stops exactly at the bound; with loop it starts again from the other bound, or
// turns round when bidirectional.
void Gf1::step_ramp(Voice& v) {
  const int inc = v.ramp_rate & 0x3F;
  const int low = v.ramp_start << 4;
  const int high = v.ramp_end << 4;
  const bool down = v.ramp_control & 0x40;
  int vol = v.volume + (down ? -inc : inc);
  const bool reached = down ? vol <= low : vol >= high;
  if (reached) {
    const int bound = down ? low : high;
    if (!(v.ramp_control & 0x08)) {
      vol = bound;
      v.ramp_control |= 0x01;
    } else if (v.ramp_control & 0x10) {
      vol = bound;
      v.ramp_control ^= 0x40;
    } else {
      vol = down ? high : low;
    }
  }
  v.volume = static_cast<uint16_t>(std::clamp(vol, 0, 4095));
}

}  // namespace pc
