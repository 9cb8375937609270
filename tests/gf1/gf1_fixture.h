#pragma once
// A fresh machine with the card, driven only through the GF1 register operations, and the
// audio it hands out collected.

#include <gtest/gtest.h>

#include <cmath>

#include <cstdint>
#include <vector>

#include "hw/gf1_registers.h"
#include "pc/clock.h"
#include "platform/platform.h"
#include "tests/support/fresh_machine.h"

namespace gf1_test {

// Everything the machine hands to its audio sink, with the rate of each block.
class AudioCollector : public pc::AudioSink {
 public:
  void on_audio(const int16_t* samples, size_t frames, double rate_hz) override {
    samples_.insert(samples_.end(), samples, samples + 2 * frames);
    rates.push_back(rate_hz);
    blocks.push_back(frames);
  }
  size_t frames() const { return samples_.size() / 2; }
  int16_t left(size_t i) const { return samples_[2 * i]; }
  int16_t right(size_t i) const { return samples_[2 * i + 1]; }
  const std::vector<int16_t>& interleaved() const { return samples_; }
  std::vector<double> rates;
  std::vector<size_t> blocks;

 private:
  std::vector<int16_t> samples_;
};

namespace gf1 = hw::gf1;
using hw::gf1::RAMP_STOP;
using hw::gf1::VOICE_LOOP;
using hw::gf1::VOICE_ONE_SHOT;
using hw::gf1::VOICE_STOP;

inline constexpr uint16_t kFullVolume = 0xFFF0;
// 20 active voices: one output sample every 20 / 617400 s.
inline constexpr pc::RationalPeriod kSample{20, 617'400};

struct Voice {
  uint32_t start = 0;       // where play begins
  uint32_t loop_start = 0;  // byte addresses
  uint32_t end = 0;
  uint16_t frequency = 0x0400;
  uint8_t mode = VOICE_LOOP;
  uint16_t volume = kFullVolume;
  uint8_t pan = 0;
};

class Gf1Card {
 public:
  explicit Gf1Card(uint16_t card_port = 0x220, uint16_t program_port = 0x220)
      : fresh_(pc::MachineConfig{card_port}) {
    fresh_.machine().set_audio_sink(&audio);
    platform::gf1_set_base_port(program_port);
  }
  ~Gf1Card() { platform::gf1_set_base_port(0x220); }

  pc::Machine& machine() { return fresh_.machine(); }

  // The card brought up as a player does it, with 20 active voices and its output on, at
  // time 0 (so output sample k, from 0, ends at kSample.after(k + 1)).
  void power_up() {
    using namespace platform;
    gf1_write8(gf1::kReset, 0);
    gf1_settle();
    gf1_write8(gf1::kReset, 1);
    gf1_settle();
    gf1_write8(gf1::kActiveVoices, 0xD3);
    for (int v = 31; v >= 0; --v) {
      gf1_select_voice(static_cast<uint8_t>(v));
      gf1_write8(gf1::kVoiceControl, VOICE_STOP);
      gf1_write8(gf1::kRampControl, RAMP_STOP);
    }
    gf1_write8(gf1::kReset, 7);
    gf1_mix_control(1);
  }

  void load(uint32_t address, const std::vector<int8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      platform::gf1_poke(address + static_cast<uint32_t>(i), static_cast<uint8_t>(bytes[i]));
    }
  }

  void start(uint8_t number, const Voice& v) {
    using namespace platform;
    gf1_select_voice(number);
    gf1_write8(gf1::kVoiceControl, VOICE_STOP);
    gf1_write_address(gf1::kCurrentAddress, v.start);
    gf1_write_address(gf1::kLoopStart, v.loop_start);
    gf1_write_address(gf1::kLoopEnd, v.end);
    gf1_write16(gf1::kCurrentVolume, v.volume);
    gf1_write8(gf1::kPan, v.pan);
    gf1_write16(gf1::kFrequency, v.frequency);
    gf1_write8(gf1::kVoiceControl, v.mode);
  }

  // Moves the clock to the end of output sample k - 1: k samples have been computed.
  void run_to_sample(int64_t k) { machine().advance_to(kSample.after(k)); }

  // Everything produced up to now.
  const AudioCollector& output() {
    machine().flush_audio();
    return audio;
  }

  AudioCollector audio;

 private:
  testing_support::FreshMachine fresh_;
};

// The current address of the selected voice (8Ah/8Bh) as a byte address with 9 fraction bits.
inline uint32_t read_position() {
  const uint32_t high = platform::gf1_read16(gf1::read_of(gf1::kCurrentAddress));
  const uint32_t low = platform::gf1_read16(gf1::read_of(gf1::kCurrentAddressLow));
  return ((high & gf1::kAddressHighMask) << 16) | low;
}

// The documented gain of a 12-bit volume v: (1 + m / 256) * 2^(e - 16).
inline double volume_gain(uint16_t reg) {
  const int v = reg >> 4;
  if (v == 0) return 0.0;
  return (1.0 + (v & 0xFF) / 256.0) * std::ldexp(1.0, (v >> 8) - 16);
}

}  // namespace gf1_test
