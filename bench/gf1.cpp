// Seconds of GF1 output synthesised per second of CPU: 20 active voices (30 870 Hz), 4 of them
// playing looped samples with the register traffic a player makes at 50 ticks a second
// (frequency and volume every tick, a new note with a fade and a ramp every few ticks), the
// other 16 stopped at the floor volume.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "hw/gf1_registers.h"
#include "pc/gf1.h"
#include "pc/port_bus.h"

namespace {

namespace gf1 = hw::gf1;

constexpr uint16_t kBase = 0x220;

class Card {
 public:
  Card() : gf1_(now_, kBase) { gf1_.attach_to(bus_); }

  void write8(uint8_t reg, uint8_t value) {
    bus_.out8(kBase + gf1::kRegisterSelectPort, reg);
    bus_.out8(kBase + gf1::kDataHighPort, value);
  }
  void write16(uint8_t reg, uint16_t value) {
    bus_.out8(kBase + gf1::kRegisterSelectPort, reg);
    bus_.out16(kBase + gf1::kDataLowPort, value);
  }
  void address(uint8_t reg, uint32_t a) {
    write16(reg, gf1::address_high_word(a));
    write16(static_cast<uint8_t>(reg + 1), gf1::address_low_word(a));
  }
  void voice(uint8_t v) { bus_.out8(kBase + gf1::kVoiceSelectPort, v); }
  void poke(uint32_t a, uint8_t b) {
    write16(gf1::kDramAddressLow, static_cast<uint16_t>(a));
    write8(gf1::kDramAddressHigh, static_cast<uint8_t>(a >> 16));
    bus_.out8(kBase + gf1::kDramDataPort, b);
  }

  pc::Time now_ = 0;
  pc::PortBus bus_{now_};
  pc::Gf1 gf1_;
};

// A new note on voice c: stop, set the addresses, ramp up from the floor, start looping.
void start_note(Card& card, uint8_t c) {
  card.write8(gf1::kVoiceControl, gf1::VOICE_STOP);
  card.address(gf1::kCurrentAddress, c * 16384u);
  card.address(gf1::kLoopStart, c * 16384u + 1024);
  card.address(gf1::kLoopEnd, c * 16384u + 8192);
  card.write8(gf1::kRampControl, gf1::RAMP_STOP);
  card.write8(gf1::kRampStart, 0x4E);
  card.write8(gf1::kRampEnd, static_cast<uint8_t>(0xD0 + c));
  card.write8(gf1::kRampControl, gf1::RAMP_UP);
  card.write8(gf1::kVoiceControl, gf1::VOICE_LOOP);
}

void BM_Gf1TwentyVoicesFourPlaying(benchmark::State& state) {
  Card card;
  card.write8(gf1::kReset, gf1::kResetRun);
  card.write8(gf1::kActiveVoices, gf1::active_voices_value(20));
  card.write8(gf1::kReset, gf1::kResetRunning);
  card.bus_.out8(kBase + gf1::kMixControlPort, gf1::kMixOutputOn);
  // Four samples of 8 KB with different waveforms.
  for (uint32_t s = 0; s < 4; ++s) {
    for (uint32_t i = 0; i <= 8192; ++i) {
      const double x = std::sin(2 * std::numbers::pi * i * (s + 1) / 256.0);
      card.poke(s * 16384 + i, static_cast<uint8_t>(static_cast<int8_t>(std::lround(90 * x))));
    }
  }
  for (uint8_t v = 0; v < 20; ++v) {
    card.voice(v);
    card.write8(gf1::kVoiceControl, gf1::VOICE_STOP);
    card.write8(gf1::kRampRate, 0x3F);
    card.write16(gf1::kCurrentVolume, 0x4E20);
    card.write8(gf1::kPan, static_cast<uint8_t>(v % 16));
  }
  const pc::RationalPeriod tick{1, 50};
  int64_t ticks = 0;
  int64_t seconds = 0;
  for (auto _ : state) {
    // One second of music: 50 ticks.
    for (int t = 0; t < 50; ++t, ++ticks) {
      card.now_ = tick.after(ticks);
      for (uint8_t c = 0; c < 4; ++c) {
        card.voice(c);
        if ((ticks + c) % 6 == 0) start_note(card, c);
        card.write16(gf1::kFrequency, static_cast<uint16_t>(0x180 + 0x90 * c + (ticks % 7) * 8));
      }
    }
    card.now_ = tick.after(ticks);
    card.gf1_.hand_over(nullptr);
    ++seconds;
  }
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(seconds), benchmark::Counter::kIsRate);
  state.counters["samples_per_s"] = benchmark::Counter(
      static_cast<double>(card.gf1_.samples_rendered()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Gf1TwentyVoicesFourPlaying)->Unit(benchmark::kMillisecond);

}  // namespace
