#include "tools/module/instruments.h"

#include <cmath>

#include "tools/module/synth.h"

namespace module_tool {
namespace {

// Playback rates (3579364 / period) of the notes the drums are played on.
constexpr double kKickRate = 3579364.0 / 320;   // F-2
constexpr double kSnareRate = 3579364.0 / 214;  // C-3
constexpr double kHatRate = 3579364.0 / 135;

// Layout of a looped sample: an attack of `attack` bytes, a loop of `loop` bytes, then two
// bytes that continue the loop's wave, so that the card's interpolation across the loop end
// reads the loop's first byte again.
struct LoopLayout {
  size_t attack;
  size_t loop;
  size_t total() const { return attack + loop + 2; }
};

// 1 at the first byte, falling to exactly 0 at the loop start, so the loop never changes.
double attack_envelope(size_t n, size_t attack, double power) {
  if (n >= attack) return 0.0;
  return std::pow(1.0 - static_cast<double>(n) / static_cast<double>(attack), power);
}

// A sawtooth of `cycles` periods per `span` bytes, harmonics up to `top`, each weighted by
// the two-pole low-pass at `cutoff` (in harmonics of this wave).
double saw(size_t n, double cycles, double span, int top, double cutoff, double q,
           double phase = 0.0) {
  double sum = 0.0;
  const double w = 2.0 * kPi * cycles * static_cast<double>(n) / span;
  for (int k = 1; k <= top; ++k) {
    sum += lowpass_gain(k / cutoff, q) * std::sin(k * (w + phase)) / k;
  }
  return sum;
}

// A pulse of duty d (0 to 1), harmonics up to `top`, centred so that it has no DC.
double pulse(size_t n, double cycles, double span, int top, double duty) {
  double sum = 0.0;
  const double w = 2.0 * kPi * cycles * static_cast<double>(n) / span;
  for (int k = 1; k <= top; ++k) sum += std::sin(kPi * k * duty) * std::sin(k * w) / k;
  return sum;
}

Instrument make_instrument(const std::string& name, std::vector<int8_t> data, uint8_t volume,
                           const LoopLayout* loop) {
  Instrument in{name, std::move(data), volume, 0, 1};
  if (loop) {
    in.loop_start = static_cast<uint16_t>(loop->attack / 2);
    in.loop_length = static_cast<uint16_t>(loop->loop / 2);
  }
  return in;
}

// Resonant saw bass: the filter opens at the note start and settles over the attack.
Instrument bass() {
  const LoopLayout layout{2252, 1024};  // 3278 bytes, loop of 8 cycles
  std::vector<double> s(layout.total());
  for (size_t n = 0; n < s.size(); ++n) {
    const double env = attack_envelope(n, layout.attack, 2.5);
    const double cutoff = 4.5 + 16.0 * env;
    const double body = saw(n, 1, 128, 40, cutoff, 1.6 + 1.4 * env);
    const double sub = std::sin(2.0 * kPi * static_cast<double>(n) / 128.0);
    s[n] = body + 0.45 * sub;
  }
  saturate(s, 1.6);
  return make_instrument("bass", to_bytes(s, 122), 56, &layout);
}

// Two saws a fifth of a semitone apart (80 and 81 cycles in the loop) and a soft square an
// octave below: a chorused lead that beats once per loop, brighter during its attack.
Instrument lead() {
  const LoopLayout layout{292, 2560};  // 2854 bytes
  const double span = 2560;
  std::vector<double> s(layout.total());
  for (size_t n = 0; n < s.size(); ++n) {
    const double env = attack_envelope(n, layout.attack, 1.5);
    const double cutoff = 6.0 + 6.0 * env;
    double v = saw(n, 80, span, 14, cutoff, 1.1);
    v += 0.55 * saw(n, 81, span, 14, cutoff, 1.1, 1.3);
    v += 0.30 * pulse(n, 40, span, 13, 0.5);
    s[n] = v * (1.0 + 0.25 * env);
  }
  saturate(s, 1.5);
  return make_instrument("lead", to_bytes(s, 122), 62, &layout);
}

// Pulse wave for the chord arpeggios: a thin, loud blip that widens to a 30 % pulse.
Instrument chip() {
  const LoopLayout layout{574, 512};  // 1088 bytes, loop of 16 cycles
  std::vector<double> s(layout.total());
  for (size_t n = 0; n < s.size(); ++n) {
    const double env = attack_envelope(n, layout.attack, 1.0);
    const double duty = 0.30 - 0.17 * env;
    s[n] = pulse(n, 1, 32, 15, duty) * (0.72 + 0.28 * env) / 0.9;
  }
  return make_instrument("chip wave", to_bytes(s, 120), 44, &layout);
}

// String pad: three detuned saws (79, 80 and 81 cycles in the loop) and a quiet octave,
// through a soft low-pass; a short fade-in keeps the start click-free.
Instrument pad() {
  const LoopLayout layout{308, 5120};  // 5430 bytes
  const double span = 5120;
  std::vector<double> s(layout.total());
  for (size_t n = 0; n < s.size(); ++n) {
    double v = saw(n, 80, span, 26, 6.0, 0.8);
    v += 0.7 * saw(n, 79, span, 26, 6.0, 0.8, 2.1);
    v += 0.7 * saw(n, 81, span, 26, 6.0, 0.8, 4.4);
    v += 0.25 * saw(n, 161, span, 13, 4.0, 0.8, 0.7);
    const double fade =
        n < layout.attack ? static_cast<double>(n) / static_cast<double>(layout.attack) : 1.0;
    s[n] = v * fade * fade * (3.0 - 2.0 * fade);
  }
  saturate(s, 1.5);
  return make_instrument("string pad", to_bytes(s, 120), 50, &layout);
}

// Kick: a sine falling from about 165 Hz to 45 Hz with a click of filtered noise,
// gently saturated.
Instrument kick() {
  std::vector<double> s(2536);
  Noise noise(0x4B1C4u);
  double phase = 0.0;
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = static_cast<double>(n) / kKickRate;
    const double f = 45.0 + 120.0 * std::exp(-t / 0.03);
    phase += 2.0 * kPi * f / kKickRate;
    const double amp = std::exp(-t / 0.16) * std::min(1.0, t / 0.0008);
    const double click = noise.next() * std::exp(-t / 0.0025) * 0.35;
    s[n] = std::tanh(1.8 * (std::sin(phase) * amp + click)) / std::tanh(1.8);
  }
  fade_to_silence(s, 600, 8);
  return make_instrument("kick", to_bytes(s, 124), 64, nullptr);
}

// Snare: a short two-partial body under band-limited noise with a longer tail.
Instrument snare() {
  std::vector<double> s(3282);
  Noise noise(0x5AA7Eu);
  std::vector<double> hiss(s.size());
  for (double& x : hiss) x = noise.next();
  one_pole_highpass(hiss, pole_for(1200.0, kSnareRate));
  one_pole_lowpass(hiss, pole_for(7000.0, kSnareRate));
  double p1 = 0.0;
  double p2 = 0.0;
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = static_cast<double>(n) / kSnareRate;
    p1 += 2.0 * kPi * (185.0 + 60.0 * std::exp(-t / 0.01)) / kSnareRate;
    p2 += 2.0 * kPi * 330.0 / kSnareRate;
    const double body = (std::sin(p1) + 0.5 * std::sin(p2)) * std::exp(-t / 0.03);
    const double tail = hiss[n] * 2.2 * (0.35 * std::exp(-t / 0.012) + std::exp(-t / 0.06));
    s[n] = std::tanh(1.4 * (0.8 * body + tail)) * std::min(1.0, t / 0.0005);
  }
  fade_to_silence(s, 900, 8);
  return make_instrument("snare", to_bytes(s, 124), 62, nullptr);
}

// Closed hi-hat: noise above 7 kHz with a very short decay.
Instrument hat() {
  std::vector<double> s(800);
  Noise noise(0x4A7u);
  for (double& x : s) x = noise.next();
  one_pole_highpass(s, pole_for(6500.0, kHatRate));
  one_pole_highpass(s, pole_for(6500.0, kHatRate));
  for (size_t n = 0; n < s.size(); ++n) {
    const double t = static_cast<double>(n) / kHatRate;
    s[n] *= std::exp(-t / 0.014) * std::min(1.0, t / 0.0003);
  }
  fade_to_silence(s, 300, 8);
  return make_instrument("closed hat", to_bytes(s, 118), 56, nullptr);
}

}  // namespace

std::vector<Instrument> make_instruments() {
  return {bass(), lead(), chip(), snare(), pad(), hat(), kick()};
}

}  // namespace module_tool
