// The VGA's I/O ports: indexed register groups, the attribute controller's flip-flop, the DAC
// and the miscellaneous output register.
#include "pc/vga.h"

namespace pc {

namespace {
constexpr uint32_t expand(uint8_t byte) {
  return byte * 0x01010101u;
}
// Bytes FFh for the planes whose bit is set in the low four bits of `bits`.
constexpr uint32_t plane_bytes(uint8_t bits) {
  uint32_t out = 0;
  for (int p = 0; p < 4; ++p) {
    if (bits & (1 << p)) out |= 0xFFu << (8 * p);
  }
  return out;
}
}  // namespace

Vga::Vga(const Time& now) : now_(now) {
  update_write_path();
  timing_ = compute_timing();
  anchor_time_ = now_;
  restart_beam();
}

uint8_t Vga::in8(uint16_t port) {
  const uint16_t crtc = crtc_port_base();
  if (port == crtc + 4) return crtc_index_;
  if (port == crtc + 5) return crtc_index_ < crtc_.size() ? crtc_[crtc_index_] : 0xFF;
  if (port == crtc + 0xA) return input_status1();
  switch (port) {
    case 0x3C0:
      return attribute_index_;
    case 0x3C1: {
      const uint8_t i = attribute_index_ & 0x1F;
      return i < attribute_.size() ? attribute_[i] : 0xFF;
    }
    case 0x3C2:
      return 0x00;  // input status 0: no switch sense, no CRT interrupt
    case 0x3C4:
      return sequencer_index_;
    case 0x3C5:
      return sequencer_index_ < 5 ? sequencer_[sequencer_index_] : 0xFF;
    case 0x3C6:
      return pel_mask_;
    case 0x3C7:
      return dac_state_;
    case 0x3C8:
      return dac_write_index_;
    case 0x3C9:
      return read_dac();
    case 0x3CA:
      return 0x00;  // feature control
    case 0x3CC:
      return misc_;
    case 0x3CE:
      return graphics_index_;
    case 0x3CF:
      return graphics_index_ < graphics_.size() ? graphics_[graphics_index_] : 0xFF;
    default:
      return 0xFF;
  }
}

void Vga::out8(uint16_t port, uint8_t value) {
  const uint16_t crtc = crtc_port_base();
  if (port == crtc + 4) {
    crtc_index_ = value;
    return;
  }
  if (port == crtc + 5) {
    write_crtc(crtc_index_, value);
    return;
  }
  switch (port) {
    case 0x3C0:
      write_attribute(value);
      break;
    case 0x3C2:
      if (misc_ != value) touch();
      misc_ = value;
      update_write_path();
      retime();
      break;
    case 0x3C4:
      sequencer_index_ = value;
      break;
    case 0x3C5:
      if (sequencer_index_ < 5) {
        // The map mask and the memory mode steer the CPU's access only.
        if (sequencer_index_ != 2 && sequencer_index_ != 4 && sequencer_[sequencer_index_] != value)
          touch();
        sequencer_[sequencer_index_] = value;
        if (sequencer_index_ == 1) retime();
        if (sequencer_index_ == 2 || sequencer_index_ == 4) update_write_path();
      }
      break;
    case 0x3C6:
      if (pel_mask_ != value) touch();
      pel_mask_ = value;
      break;
    case 0x3C7:
      dac_read_index_ = value;
      dac_read_component_ = 0;
      dac_state_ = 3;
      break;
    case 0x3C8:
      dac_write_index_ = value;
      dac_write_component_ = 0;
      dac_state_ = 0;
      break;
    case 0x3C9:
      write_dac(value);
      break;
    case 0x3CE:
      graphics_index_ = value;
      break;
    case 0x3CF:
      write_graphics(graphics_index_, value);
      break;
    default:
      break;  // feature control and unclaimed ports
  }
}

void Vga::out16(uint16_t port, uint16_t value) {
  out8(port, static_cast<uint8_t>(value));
  out8(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

// CR11 bit 7 write-protects CR00 to CR07, all but the line compare bit 8 in CR07.
void Vga::write_crtc(uint8_t index, uint8_t value) {
  if (index >= crtc_.size()) return;
  if (index <= 7 && (crtc_[0x11] & 0x80)) {
    if (index != 7) return;
    value = static_cast<uint8_t>((crtc_[7] & ~0x10) | (value & 0x10));
  }
  if (crtc_[index] != value) touch();
  crtc_[index] = value;
  switch (index) {
    case 0x00:
    case 0x01:
    case 0x06:
    case 0x07:
    case 0x10:
    case 0x11:
    case 0x12:
      retime();
      break;
    default:
      break;
  }
}

void Vga::write_graphics(uint8_t index, uint8_t value) {
  if (index >= graphics_.size()) return;
  // Of the graphics controller, scan-out reads the shift modes and the text/graphics bit.
  if ((index == 5 || index == 6) && graphics_[index] != value) touch();
  graphics_[index] = value;
  update_write_path();
}

void Vga::write_attribute(uint8_t value) {
  if (!attribute_expects_data_) {
    if ((attribute_index_ ^ value) & 0x20) touch();  // the screen goes on or off
    attribute_index_ = value & 0x3F;
  } else {
    const uint8_t i = attribute_index_ & 0x1F;
    if (i < attribute_.size()) {
      const uint8_t kept = i < 0x10 ? value & 0x3F : value;
      if (attribute_[i] != kept) touch();
      attribute_[i] = kept;
    }
  }
  attribute_expects_data_ = !attribute_expects_data_;
}

// Six bits are kept of each component; the index steps on after the blue one.
void Vga::write_dac(uint8_t value) {
  dac_pending_[dac_write_component_] = value & 0x3F;
  if (++dac_write_component_ == 3) {
    for (int c = 0; c < 3; ++c) {
      uint8_t& entry = dac_[dac_write_index_ * 3 + c];
      if (entry != dac_pending_[c]) touch();
      entry = dac_pending_[c];
    }
    dac_write_component_ = 0;
    ++dac_write_index_;
  }
}

uint8_t Vga::read_dac() {
  const uint8_t v = dac_[dac_read_index_ * 3 + dac_read_component_];
  if (++dac_read_component_ == 3) {
    dac_read_component_ = 0;
    ++dac_read_index_;
  }
  return v;
}

uint8_t Vga::sequencer(uint8_t index) const {
  return index < 5 ? sequencer_[index] : 0xFF;
}
uint8_t Vga::crtc(uint8_t index) const {
  return index < crtc_.size() ? crtc_[index] : 0xFF;
}
uint8_t Vga::graphics(uint8_t index) const {
  return index < graphics_.size() ? graphics_[index] : 0xFF;
}
uint8_t Vga::attribute(uint8_t index) const {
  return index < attribute_.size() ? attribute_[index] : 0xFF;
}
uint8_t Vga::misc_output() const {
  return misc_;
}
std::array<uint8_t, 3> Vga::dac_entry(uint8_t index) const {
  return {dac_[index * 3], dac_[index * 3 + 1], dac_[index * 3 + 2]};
}
uint8_t Vga::plane_byte(int plane, uint16_t offset) const {
  return static_cast<uint8_t>(memory_[offset] >> (8 * (plane & 3)));
}
void Vga::set_plane_byte(int plane, uint16_t offset, uint8_t value) {
  const int shift = 8 * (plane & 3);
  const uint32_t after = (memory_[offset] & ~(0xFFu << shift)) | (uint32_t{value} << shift);
  if (after != memory_[offset]) touch();
  memory_[offset] = after;
}
uint16_t Vga::start_address() const {
  return static_cast<uint16_t>((crtc_[0x0C] << 8) | crtc_[0x0D]);
}

}  // namespace pc
