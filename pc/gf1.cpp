// The GF1's ports and registers. Synthesis is in gf1_mix.cpp.
#include <algorithm>

#include "pc/gf1.h"

#include "hw/gf1_registers.h"

namespace pc {

using namespace hw::gf1;

namespace {
// Address registers as one 29-bit position: the high word holds bits 28-16, the low word
// bits 15-0 (start and end keep only the top four fraction bits).
uint32_t with_high(uint32_t pos, uint16_t high) {
  return (pos & 0xFFFFu) | (static_cast<uint32_t>(high & kAddressHighMask) << 16);
}
uint32_t with_low(uint32_t pos, uint16_t low) {
  return (pos & ~0xFFFFu) | low;
}
}  // namespace

Gf1::Gf1(const Time& now, uint16_t base)
    : now_(now), base_(base), dram_(kDramBytes + 1, 0), segments_{{active_voices_, 0}} {
  restart_timing();
  global_[kActiveVoices] = active_voices_value(kMinActiveVoices);
  out_.reserve(8192);
}

void Gf1::attach_to(PortBus& bus) {
  bus.attach(base_ + kMixControlPort, 1, this);
  bus.attach(base_ + kIrqStatusPort, 1, this);
  bus.attach(base_ + kVoiceSelectPort, 4, this);
  bus.attach(base_ + kDramDataPort, 1, this);
}

bool Gf1::is_16bit(uint8_t reg) const {
  switch (reg) {
    case kFrequency:
    case kLoopStart:
    case kLoopStartLow:
    case kLoopEnd:
    case kLoopEndLow:
    case kCurrentVolume:
    case kCurrentAddress:
    case kCurrentAddressLow:
    case read_of(kFrequency):
    case read_of(kLoopStart):
    case read_of(kLoopStartLow):
    case read_of(kLoopEnd):
    case read_of(kLoopEndLow):
    case read_of(kCurrentVolume):
    case read_of(kCurrentAddress):
    case read_of(kCurrentAddressLow):
    case kDmaAddress:
    case kDramAddressLow:
      return true;
    default:
      return false;
  }
}

// --- Ports ---

uint8_t Gf1::in8(uint16_t port) {
  render_to(now_);
  switch (static_cast<uint16_t>(port - base_)) {
    case kIrqStatusPort:
      return 0;  // no interrupts are raised
    case kVoiceSelectPort:
      return selected_voice_;
    case kRegisterSelectPort:
      return selected_register_;
    case kDataLowPort:
      return static_cast<uint8_t>(read_register(selected_register_));
    case kDataHighPort:
      return static_cast<uint8_t>(read_register(selected_register_) >> 8);
    case kDramDataPort:
      return static_cast<uint8_t>(dram_[dram_address_]);
    default:
      return 0xFF;  // mix control is write-only: the bus floats
  }
}

void Gf1::out8(uint16_t port, uint8_t value) {
  render_to(now_);
  switch (static_cast<uint16_t>(port - base_)) {
    case kMixControlPort:
      mix_control_ = value;
      break;
    case kVoiceSelectPort:
      selected_voice_ = value & kVoiceSelectMask;
      break;
    case kRegisterSelectPort:
      selected_register_ = value;
      break;
    case kDataLowPort:
      write_register(selected_register_, value, true, false);
      break;
    case kDataHighPort:
      write_register(selected_register_, static_cast<uint16_t>(value << 8), false, true);
      break;
    case kDramDataPort:
      dram_[dram_address_] = static_cast<int8_t>(value);
      if (dram_address_ == 0) dram_[kDramBytes] = static_cast<int8_t>(value);
      break;
    default:
      break;
  }
}

uint16_t Gf1::in16(uint16_t port) {
  if (static_cast<uint16_t>(port - base_) != kDataLowPort) return PortDevice::in16(port);
  render_to(now_);
  return read_register(selected_register_);
}

void Gf1::out16(uint16_t port, uint16_t value) {
  if (static_cast<uint16_t>(port - base_) != kDataLowPort) return PortDevice::out16(port, value);
  render_to(now_);
  write_register(selected_register_, value, true, true);
}

// --- Registers ---

// `value` is the data word as the bus delivers it (low byte at B+104h, high byte at B+105h);
// `low` and `high` say which of its bytes were written. An 8-bit register is its high byte.
void Gf1::write_register(uint8_t reg, uint16_t value, bool low, bool high) {
  Voice& v = voices_[selected_voice_];
  if (!is_16bit(reg)) {
    if (!high) return;
    const uint8_t b = static_cast<uint8_t>(value >> 8);
    switch (reg) {
      case kVoiceControl:
        v.control = b;
        break;
      case kRampRate:
        v.ramp_rate = b;
        break;
      case kRampStart:
        v.ramp_start = b;
        break;
      case kRampEnd:
        v.ramp_end = b;
        break;
      case kPan:
        v.pan = b & kPanMask;
        break;
      case kRampControl:
        write_ramp_control(v, b);
        break;
      case kActiveVoices:
        set_active_voices(b);
        break;
      case kDramAddressHigh:
        dram_address_ =
            (dram_address_ & 0xFFFFu) | (static_cast<uint32_t>(b & kDramAddressHighMask) << 16);
        break;
      case kReset:
        reset_ = b;
        break;
      default:
        if (reg >= kFirstGlobal && reg <= kLastGlobal) global_[reg] = b;
        break;
    }
    return;
  }
  // A 16-bit register: merge the bytes written into its present value.
  const uint16_t mask = static_cast<uint16_t>((low ? 0x00FF : 0) | (high ? 0xFF00 : 0));
  auto merge = [&](uint16_t old) { return static_cast<uint16_t>((old & ~mask) | (value & mask)); };
  switch (reg) {
    case kFrequency:
      v.frequency = merge(v.frequency);
      break;
    case kLoopStart:
      v.start = with_high(v.start, merge(static_cast<uint16_t>(v.start >> 16)));
      break;
    case kLoopStartLow:
      v.start = with_low(v.start, merge(static_cast<uint16_t>(v.start)) & kBoundLowMask);
      break;
    case kLoopEnd:
      v.end = with_high(v.end, merge(static_cast<uint16_t>(v.end >> 16)));
      break;
    case kLoopEndLow:
      v.end = with_low(v.end, merge(static_cast<uint16_t>(v.end)) & kBoundLowMask);
      break;
    case kCurrentVolume:
      v.volume = merge(static_cast<uint16_t>(v.volume << 4)) >> 4;
      break;
    case kCurrentAddress:
      v.pos = with_high(v.pos, merge(static_cast<uint16_t>(v.pos >> 16)));
      break;
    case kCurrentAddressLow:
      v.pos = with_low(v.pos, merge(static_cast<uint16_t>(v.pos)));
      break;
    case kDramAddressLow:
      dram_address_ = (dram_address_ & ~0xFFFFu) | merge(static_cast<uint16_t>(dram_address_));
      break;
    case kDmaAddress:
      global_[kDmaAddress] = merge(global_[kDmaAddress]);
      break;
    default:
      break;  // read-only numbers
  }
}

// The data word as the card presents it: a 16-bit register whole, an 8-bit one in the high
// byte. Reading the DMA and sampling controls clears their (never raised) flags.
uint16_t Gf1::read_register(uint8_t reg) {
  const Voice& v = voices_[selected_voice_];
  auto byte = [](unsigned b) { return static_cast<uint16_t>((b & 0xFF) << 8); };
  switch (reg) {
    case read_of(kVoiceControl):
      return byte(v.control);
    case read_of(kFrequency):
      return v.frequency;
    case read_of(kLoopStart):
      return static_cast<uint16_t>(v.start >> 16);
    case read_of(kLoopStartLow):
      return static_cast<uint16_t>(v.start);
    case read_of(kLoopEnd):
      return static_cast<uint16_t>(v.end >> 16);
    case read_of(kLoopEndLow):
      return static_cast<uint16_t>(v.end);
    case read_of(kRampRate):
      return byte(v.ramp_rate);
    case read_of(kRampStart):
      return byte(v.ramp_start);
    case read_of(kRampEnd):
      return byte(v.ramp_end);
    case read_of(kCurrentVolume):
      return static_cast<uint16_t>(v.volume << 4);
    case read_of(kCurrentAddress):
      return static_cast<uint16_t>(v.pos >> 16);
    case read_of(kCurrentAddressLow):
      return static_cast<uint16_t>(v.pos);
    case read_of(kPan):
      return byte(v.pan);
    case read_of(kRampControl):
      return byte(v.ramp_control);
    case read_of(kActiveVoices):
      return byte(global_[kActiveVoices]);  // as written
    case kInterruptSource:
      return byte(kNoInterruptPending | selected_voice_);  // no wave or ramp IRQ pending
    case kDmaControl:
    case kSamplingControl:
      return 0;
    case kDmaAddress:
      return global_[kDmaAddress];
    case kDramAddressLow:
      return static_cast<uint16_t>(dram_address_);
    case kDramAddressHigh:
      return byte(dram_address_ >> 16);
    case kReset:
      return byte(reset_);
    default:
      return reg >= kFirstGlobal && reg <= kLastGlobal ? byte(global_[reg]) : 0;
  }
}

// A ramp starts when bits 0 and 1 are written as 0. Started with the volume already at or
// beyond its bound (and no loop), it stops at once at the bound.
void Gf1::write_ramp_control(Voice& v, uint8_t value) {
  v.ramp_control = value;
  if (!v.ramping()) return;
  v.ramp_count = 0;
  if (value & kRampLoopEnable) return;
  const bool down = value & kRampDecreasing;
  const int bound = (down ? v.ramp_start : v.ramp_end) << 4;
  if (down ? v.volume <= bound : v.volume >= bound) {
    v.volume = static_cast<uint16_t>(bound);
    v.ramp_control |= kRampStopped;
  }
}

// Register 0Eh: C0h | (N - 1). The output rate changes at this moment: samples of the new
// rate are timed from now.
void Gf1::set_active_voices(uint8_t value) {
  global_[kActiveVoices] = value;
  const int n = std::clamp((value & kActiveVoicesMask) + 1, kMinActiveVoices, kVoiceCount);
  if (n == active_voices_) return;
  active_voices_ = n;
  restart_timing();
  if (segments_.back().frames == 0) {
    segments_.back().voices = n;
  } else {
    segments_.push_back({n, 0});
  }
}

void Gf1::hand_over(AudioSink* sink) {
  render_to(now_);
  if (sink) {
    const int16_t* p = out_.data();
    for (const Segment& s : segments_) {
      if (s.frames == 0) continue;
      sink->on_audio(p, s.frames,
                     static_cast<double>(kVoiceClockHz) / static_cast<double>(s.voices));
      p += 2 * s.frames;
    }
  }
  out_.clear();
  segments_.assign(1, {active_voices_, 0});
}

}  // namespace pc
