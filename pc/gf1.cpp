// The GF1's ports and registers. Synthesis is in gf1_mix.cpp.
#include <algorithm>

#include "pc/gf1.h"

namespace pc {

namespace {
// Port offsets from the base port.
constexpr uint16_t kMixControl = 0x000;
constexpr uint16_t kIrqStatus = 0x006;
constexpr uint16_t kVoiceSelect = 0x102;
constexpr uint16_t kRegisterSelect = 0x103;
constexpr uint16_t kDataLow = 0x104;
constexpr uint16_t kDataHigh = 0x105;
constexpr uint16_t kDramData = 0x107;

// Address registers as one 29-bit position: the high word holds bits 28-16, the low word
// bits 15-0 (start and end keep only the top four fraction bits).
uint32_t with_high(uint32_t pos, uint16_t high) {
  return (pos & 0xFFFFu) | (static_cast<uint32_t>(high & 0x1FFF) << 16);
}
uint32_t with_low(uint32_t pos, uint16_t low) {
  return (pos & ~0xFFFFu) | low;
}
}  // namespace

Gf1::Gf1(const Time& now, uint16_t base)
    : now_(now), base_(base), dram_(kDramBytes + 1, 0), segments_{{active_voices_, 0}} {
  restart_timing();
  global_[0x0E] = 0xCD;  // 14 voices
  out_.reserve(8192);
}

void Gf1::attach_to(PortBus& bus) {
  bus.attach(base_ + kMixControl, 1, this);
  bus.attach(base_ + kIrqStatus, 1, this);
  bus.attach(base_ + kVoiceSelect, 4, this);
  bus.attach(base_ + kDramData, 1, this);
}

bool Gf1::is_16bit(uint8_t reg) const {
  switch (reg) {
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x81:
    case 0x82:
    case 0x83:
    case 0x84:
    case 0x85:
    case 0x89:
    case 0x8A:
    case 0x8B:
    case 0x42:
    case 0x43:
      return true;
    default:
      return false;
  }
}

// --- Ports ---

uint8_t Gf1::in8(uint16_t port) {
  render_to(now_);
  switch (static_cast<uint16_t>(port - base_)) {
    case kIrqStatus:
      return 0;  // no interrupts are raised
    case kVoiceSelect:
      return selected_voice_;
    case kRegisterSelect:
      return selected_register_;
    case kDataLow:
      return static_cast<uint8_t>(read_register(selected_register_));
    case kDataHigh:
      return static_cast<uint8_t>(read_register(selected_register_) >> 8);
    case kDramData:
      return static_cast<uint8_t>(dram_[dram_address_]);
    default:
      return 0xFF;  // mix control is write-only: the bus floats
  }
}

void Gf1::out8(uint16_t port, uint8_t value) {
  render_to(now_);
  switch (static_cast<uint16_t>(port - base_)) {
    case kMixControl:
      mix_control_ = value;
      break;
    case kVoiceSelect:
      selected_voice_ = value & 0x1F;
      break;
    case kRegisterSelect:
      selected_register_ = value;
      break;
    case kDataLow:
      write_register(selected_register_, value, true, false);
      break;
    case kDataHigh:
      write_register(selected_register_, static_cast<uint16_t>(value << 8), false, true);
      break;
    case kDramData:
      dram_[dram_address_] = static_cast<int8_t>(value);
      if (dram_address_ == 0) dram_[kDramBytes] = static_cast<int8_t>(value);
      break;
    default:
      break;
  }
}

uint16_t Gf1::in16(uint16_t port) {
  if (static_cast<uint16_t>(port - base_) != kDataLow) return PortDevice::in16(port);
  render_to(now_);
  return read_register(selected_register_);
}

void Gf1::out16(uint16_t port, uint16_t value) {
  if (static_cast<uint16_t>(port - base_) != kDataLow) return PortDevice::out16(port, value);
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
      case 0x00:
        v.control = b;
        break;
      case 0x06:
        v.ramp_rate = b;
        break;
      case 0x07:
        v.ramp_start = b;
        break;
      case 0x08:
        v.ramp_end = b;
        break;
      case 0x0C:
        v.pan = b & 0x0F;
        break;
      case 0x0D:
        write_ramp_control(v, b);
        break;
      case 0x0E:
        set_active_voices(b);
        break;
      case 0x44:
        dram_address_ = (dram_address_ & 0xFFFFu) | ((b & 0x0Fu) << 16);
        break;
      case 0x4C:
        reset_ = b;
        break;
      default:
        if (reg >= 0x40 && reg < 0x80) global_[reg] = b;
        break;
    }
    return;
  }
  // A 16-bit register: merge the bytes written into its present value.
  const uint16_t mask = static_cast<uint16_t>((low ? 0x00FF : 0) | (high ? 0xFF00 : 0));
  auto merge = [&](uint16_t old) { return static_cast<uint16_t>((old & ~mask) | (value & mask)); };
  switch (reg) {
    case 0x01:
      v.frequency = merge(v.frequency);
      break;
    case 0x02:
      v.start = with_high(v.start, merge(static_cast<uint16_t>(v.start >> 16)));
      break;
    case 0x03:
      v.start = with_low(v.start, merge(static_cast<uint16_t>(v.start)) & 0xFFE0);
      break;
    case 0x04:
      v.end = with_high(v.end, merge(static_cast<uint16_t>(v.end >> 16)));
      break;
    case 0x05:
      v.end = with_low(v.end, merge(static_cast<uint16_t>(v.end)) & 0xFFE0);
      break;
    case 0x09:
      v.volume = merge(static_cast<uint16_t>(v.volume << 4)) >> 4;
      break;
    case 0x0A:
      v.pos = with_high(v.pos, merge(static_cast<uint16_t>(v.pos >> 16)));
      break;
    case 0x0B:
      v.pos = with_low(v.pos, merge(static_cast<uint16_t>(v.pos)));
      break;
    case 0x43:
      dram_address_ = (dram_address_ & 0xF0000u) | merge(static_cast<uint16_t>(dram_address_));
      break;
    case 0x42:
      global_[0x42] = merge(global_[0x42]);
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
    case 0x80:
      return byte(v.control);
    case 0x81:
      return v.frequency;
    case 0x82:
      return static_cast<uint16_t>(v.start >> 16);
    case 0x83:
      return static_cast<uint16_t>(v.start);
    case 0x84:
      return static_cast<uint16_t>(v.end >> 16);
    case 0x85:
      return static_cast<uint16_t>(v.end);
    case 0x86:
      return byte(v.ramp_rate);
    case 0x87:
      return byte(v.ramp_start);
    case 0x88:
      return byte(v.ramp_end);
    case 0x89:
      return static_cast<uint16_t>(v.volume << 4);
    case 0x8A:
      return static_cast<uint16_t>(v.pos >> 16);
    case 0x8B:
      return static_cast<uint16_t>(v.pos);
    case 0x8C:
      return byte(v.pan);
    case 0x8D:
      return byte(v.ramp_control);
    case 0x8E:
      return byte(global_[0x0E]);  // as written
    case 0x8F:
      return byte(0xE0u | selected_voice_);  // no wave or ramp IRQ pending
    case 0x41:
    case 0x49:
      return 0;
    case 0x42:
      return global_[0x42];
    case 0x43:
      return static_cast<uint16_t>(dram_address_);
    case 0x44:
      return byte(dram_address_ >> 16);
    case 0x4C:
      return byte(reset_);
    default:
      return reg >= 0x40 && reg < 0x80 ? byte(global_[reg]) : 0;
  }
}

// A ramp starts when bits 0 and 1 are written as 0. Started with the volume already at or
// beyond its bound (and no loop), it stops at once at the bound.
void Gf1::write_ramp_control(Voice& v, uint8_t value) {
  v.ramp_control = value;
  if (!v.ramping()) return;
  v.ramp_count = 0;
  if (value & 0x08) return;
  const bool down = value & 0x40;
  const int bound = (down ? v.ramp_start : v.ramp_end) << 4;
  if (down ? v.volume <= bound : v.volume >= bound) {
    v.volume = static_cast<uint16_t>(bound);
    v.ramp_control |= 0x01;
  }
}

// Register 0Eh: C0h | (N - 1). The output rate changes at this moment: samples of the new
// rate are timed from now.
void Gf1::set_active_voices(uint8_t value) {
  global_[0x0E] = value;
  const int n = std::clamp((value & 0x1F) + 1, 14, 32);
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
