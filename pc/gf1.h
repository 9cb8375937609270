#pragma once
// The Gravis UltraSound's GF1 synthesiser at base port B (220h or 240h).
//
// Ports: B+0 mix control (write), B+6 IRQ status (read), B+102h voice select, B+103h register
// select, B+104h data word (low byte), B+105h data byte (high byte), B+107h DRAM data.
// 1 MB of DRAM, 32 voice register sets and the global registers a player uses.
//
// Output timing: the chip serves one voice every 1/617400 s, so with N active voices it puts
// out one stereo sample every N/617400 s. Sample n after the rate was last set spans
// [origin + n * period, origin + (n + 1) * period) and is computed at its end, from the
// registers as they stand then. Every port access first renders up to its own time stamp, so a
// write takes effect at the first sample that ends after it, and a read of the current address
// (8Ah/8Bh) sees the position at that moment.
//
// Power-on state (the card's documentation is silent on it): reset register 4Ch = 0 (held in
// reset: voices frozen, output silent), mix control 0Bh (output muted), 14 active voices
// (44 100 Hz), every voice stopped with its ramp stopped, volume 0, pan 7, addresses 0.
// A card nobody talks to therefore puts out silence at 44 100 Hz.
//
// Modelled: forward play of 8-bit samples with loop or one-shot stop and linear interpolation,
// the logarithmic volume with the ramp engine (up, down, loop, bidirectional), 16 pan
// positions, the reset register, the mix control's output mute. Not modelled: backward and
// bidirectional sample play (control bits 4 and 6 are kept but ignored), 16-bit samples (bit 2
// is kept but the data is read as bytes), DMA, timers, sampling and interrupts (IRQ status
// reads 0, the interrupt source reads E0h | voice).

#include <array>
#include <cstdint>
#include <vector>

#include "hw/gf1_registers.h"
#include "pc/clock.h"
#include "pc/frame.h"
#include "pc/port_bus.h"

namespace pc {

class Gf1 : public PortDevice {
 public:
  // `now` is the machine's clock; `base` the base port (for the port decoding only: the
  // machine attaches the card to the bus with attach_to()).
  Gf1(const Time& now, uint16_t base);

  // Claims the card's ports B+0, B+6, B+102h..B+105h and B+107h.
  void attach_to(PortBus& bus);
  uint16_t base_port() const { return base_; }

  uint8_t in8(uint16_t port) override;
  void out8(uint16_t port, uint8_t value) override;
  uint16_t in16(uint16_t port) override;
  void out16(uint16_t port, uint16_t value) override;

  // Computes every output sample that ends at or before `t` (t never goes back).
  void render_to(Time t);
  // Renders up to now and hands every sample rendered since the last hand-over to `sink`
  // (one call per stretch of constant rate); with no sink the samples are dropped.
  void hand_over(AudioSink* sink);

  int active_voices() const { return active_voices_; }
  double rate_hz() const {
    return static_cast<double>(hw::gf1::kVoiceClockHz) / static_cast<double>(active_voices_);
  }
  RationalPeriod sample_period() const { return {active_voices_, hw::gf1::kVoiceClockHz}; }
  // Stereo samples computed since power-on.
  int64_t samples_rendered() const { return total_samples_; }

  // Direct views for tests and tools (the program itself goes through the ports).
  uint8_t dram(uint32_t address) const {
    return static_cast<uint8_t>(dram_[address & hw::gf1::kDramAddressMask]);
  }

 private:
  static constexpr int kChunk = 256;  // samples mixed per pass

  struct Voice {
    uint8_t control = hw::gf1::kVoiceHalted;      // 00h
    uint16_t frequency = 0;                       // 01h
    uint32_t start = 0;                           // 02h/03h as one 29-bit position
    uint32_t end = 0;                             // 04h/05h
    uint32_t pos = 0;                             // 0Ah/0Bh
    uint8_t ramp_rate = 0;                        // 06h
    uint8_t ramp_start = 0;                       // 07h
    uint8_t ramp_end = 0;                         // 08h
    uint16_t volume = 0;                          // 09h >> 4: 12-bit logarithmic volume
    uint8_t pan = 7;                              // 0Ch
    uint8_t ramp_control = hw::gf1::kRampHalted;  // 0Dh
    uint32_t ramp_count = 0;                      // output samples since the last ramp step

    bool playing() const { return (control & hw::gf1::kVoiceHalted) == 0; }
    bool ramping() const { return (ramp_control & hw::gf1::kRampHalted) == 0; }
  };

  struct Segment {
    int voices;     // active voices (sets the rate) of this stretch
    size_t frames;  // stereo samples in it
  };

  bool is_16bit(uint8_t reg) const;
  void write_register(uint8_t reg, uint16_t value, bool low, bool high);
  uint16_t read_register(uint8_t reg);
  void write_ramp_control(Voice& v, uint8_t value);
  void set_active_voices(uint8_t value);
  void restart_timing();

  // A voice's progress through one chunk of samples.
  struct VoiceRun {
    bool play = false;         // the position moves (until a one-shot end)
    bool ramp = false;         // the volume ramps
    uint32_t step = 0;         // position step a sample, in 1/512ths of a byte
    uint32_t ramp_period = 0;  // samples between ramp steps
    bool at_end = false;       // the segment ends where the position reaches the end
  };

  void mix(int frames);
  void mix_voice(Voice& v, int32_t* acc, int frames, int32_t& const_left, int32_t& const_right);
  void add_constant_voice(const Voice& v, int32_t& const_left, int32_t& const_right) const;
  int segment_length(const Voice& v, int max_frames, VoiceRun& run) const;
  void mix_segment(Voice& v, int32_t* __restrict left, int32_t* __restrict right, int frames,
                   const VoiceRun& run) const;
  void end_segment(Voice& v, int frames, VoiceRun& run);
  void step_ramp(Voice& v);
  int32_t sample_at(uint32_t pos) const;

  const Time& now_;
  uint16_t base_;

  // DRAM with one byte beyond the end that mirrors byte 0, so that interpolation at the
  // last address reads the next byte in memory (addresses wrap at 20 bits) without a test.
  std::vector<int8_t> dram_;
  std::array<Voice, hw::gf1::kVoiceCount> voices_{};
  uint8_t selected_voice_ = 0;
  uint8_t selected_register_ = 0;
  uint8_t mix_control_ = hw::gf1::kMixPowerOn;
  uint8_t reset_ = 0;
  int active_voices_ = hw::gf1::kMinActiveVoices;
  uint32_t dram_address_ = 0;           // 43h/44h
  std::array<uint16_t, 256> global_{};  // other global registers, kept as written

  // Output timing: samples since the rate was last set, from `origin_`.
  Time origin_ = 0;
  int64_t rendered_ = 0;
  Time next_end_ = 0;  // end of the next sample to compute: accesses before it render nothing
  int64_t total_samples_ = 0;

  std::vector<int16_t> out_;  // interleaved left/right since the last hand-over
  std::vector<Segment> segments_;
};

}  // namespace pc
