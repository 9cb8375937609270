// The VGA's I/O ports: indexed register groups, the attribute controller's flip-flop, the DAC
// and the miscellaneous output register.
#include "hw/vga_registers.h"
#include "pc/vga.h"

namespace pc {

namespace r = hw::vga;

namespace {
// in8 returns this state from the read-index port: 3 once a read index has been written, 0 once a
// write index has. Reading or writing the data port leaves it alone.
constexpr uint8_t kDacStateReading = 3;
constexpr uint8_t kDacStateWriting = 0;
constexpr uint8_t kDacComponentMask = 0x3F;  // six bits a component
}  // namespace

Vga::Vga(const Time& now) : now_(now) {
  update_write_path();
  timing_ = compute_timing();
  anchor_time_ = now_;
  restart_beam();
}

// The CRTC and status port numbers are asked for on each access, so they are compared before the
// switch and cannot be case labels. An index past its register group reads FFh. Reading the DAC
// data port has a side effect: read_dac steps on to the next component.
uint8_t Vga::in8(uint16_t port) {
  const uint16_t crtc = crtc_index_port();
  if (port == crtc) return crtc_index_;
  if (port == crtc + 1) return crtc_index_ < crtc_.size() ? crtc_[crtc_index_] : 0xFF;
  if (port == input_status1_port()) return input_status1();
  switch (port) {
    case r::kAttributePort:
      return attribute_index_;
    case r::kAttributeReadPort: {
      const uint8_t i = attribute_index_ & r::kAcIndexMask;
      return i < attribute_.size() ? attribute_[i] : 0xFF;
    }
    case r::kMiscOutputWritePort:
      return 0x00;  // input status 0: no switch sense, no CRT interrupt
    case r::kSequencerIndexPort:
      return sequencer_index_;
    case r::kSequencerDataPort:
      return sequencer_index_ < kSequencerRegisters ? sequencer_[sequencer_index_] : 0xFF;
    case r::kPelMaskPort:
      return pel_mask_;
    case r::kDacReadIndexPort:
      return dac_state_;
    case r::kDacWriteIndexPort:
      return dac_write_index_;
    case r::kDacDataPort:
      return read_dac();
    case r::kFeatureControlReadPort:
      return 0x00;
    case r::kMiscOutputReadPort:
      return misc_;
    case r::kGraphicsIndexPort:
      return graphics_index_;
    case r::kGraphicsDataPort:
      return graphics_index_ < graphics_.size() ? graphics_[graphics_index_] : 0xFF;
    default:
      return 0xFF;
  }
}

void Vga::out8(uint16_t port, uint8_t value) {
  const uint16_t crtc = crtc_index_port();
  if (port == crtc) {
    crtc_index_ = value;
    return;
  }
  if (port == crtc + 1) {
    write_crtc(crtc_index_, value);
    return;
  }
  switch (port) {
    case r::kAttributePort:
      write_attribute(value);
      break;
    case r::kMiscOutputWritePort:
      // The comparison needs the old value, so it comes before the store. update_write_path comes
      // after it, because it reads the RAM enable bit from misc_ and gives the CPU window size 0
      // when that bit is clear.
      if (misc_ != value) touch();
      misc_ = value;
      update_write_path();
      retime();
      break;
    case r::kSequencerIndexPort:
      sequencer_index_ = value;
      break;
    case r::kSequencerDataPort:
      // write_sequencer indexes its array without a check, so the range is tested here. write_crtc
      // and write_graphics test their own.
      if (sequencer_index_ < kSequencerRegisters) write_sequencer(sequencer_index_, value);
      break;
    case r::kPelMaskPort:
      if (pel_mask_ != value) touch();
      pel_mask_ = value;
      break;
    case r::kDacReadIndexPort:
      dac_read_index_ = value;
      // Setting an index restarts at red, so a triple left half read or half written does not
      // shift the components of the next one.
      dac_read_component_ = 0;
      dac_state_ = kDacStateReading;
      break;
    case r::kDacWriteIndexPort:
      dac_write_index_ = value;
      dac_write_component_ = 0;
      dac_state_ = kDacStateWriting;
      break;
    case r::kDacDataPort:
      write_dac(value);
      break;
    case r::kGraphicsIndexPort:
      graphics_index_ = value;
      break;
    case r::kGraphicsDataPort:
      write_graphics(graphics_index_, value);
      break;
    default:
      break;  // feature control and unclaimed ports
  }
}

// The low byte goes out first, so one word store selects a register and then fills it: 0F02h to
// the sequencer index port selects the map mask (02h) and writes 0Fh to it.
void Vga::out16(uint16_t port, uint16_t value) {
  out8(port, static_cast<uint8_t>(value));
  out8(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

void Vga::write_sequencer(uint8_t index, uint8_t value) {
  // The map mask and the memory mode steer the CPU's access only.
  const bool cpu_only = index == r::kSeqMapMask || index == r::kSeqMemoryMode;
  if (!cpu_only && sequencer_[index] != value) touch();
  // The store has to precede the calls below, which work from the register array and not from
  // `value`.
  sequencer_[index] = value;
  if (index == r::kSeqClockingMode) retime();
  if (index == r::kSeqMapMask) update_map_mask();
  if (index == r::kSeqMemoryMode) update_write_path();
}

// The protect bit locks CRTC 00h to 07h, all but the line compare bit 8 in the overflow.
void Vga::write_crtc(uint8_t index, uint8_t value) {
  if (index >= crtc_.size()) return;
  // The protect bit sits in the vertical retrace end register, outside the locked range, so a
  // program can still clear it and unlock the others.
  if (index <= r::kCrtcOverflow &&
      (crtc_[r::kCrtcVerticalRetraceEnd] & r::kVerticalRetraceEndProtect)) {
    if (index != r::kCrtcOverflow) return;
    // With 1Fh stored, a locked write of 00h changes only bit 4 and leaves 0Fh. The merged value
    // then goes through the same comparison and store as an unlocked one.
    value = static_cast<uint8_t>((crtc_[r::kCrtcOverflow] & ~r::kOverflowLineCompare8) |
                                 (value & r::kOverflowLineCompare8));
  }
  if (crtc_[index] != value) touch();
  crtc_[index] = value;
  switch (index) {
    case r::kCrtcHorizontalTotal:
    case r::kCrtcHorizontalDisplayEnd:
    case r::kCrtcVerticalTotal:
    case r::kCrtcOverflow:
    case r::kCrtcVerticalRetraceStart:
    case r::kCrtcVerticalRetraceEnd:
    case r::kCrtcVerticalDisplayEnd:
      retime();
      break;
    default:
      break;
  }
}

void Vga::write_graphics(uint8_t index, uint8_t value) {
  if (index >= graphics_.size()) return;
  // Of the graphics controller, scan-out reads the shift modes and the text/graphics bit.
  if ((index == r::kGcMode || index == r::kGcMiscellaneous) && graphics_[index] != value) touch();
  graphics_[index] = value;
  // The bit mask may change for each pixel, so it takes the short update. Other registers, such as
  // mode, rotate and set/reset, feed several derived fields and need the full one, which ends by
  // refreshing the bit mask fields too.
  if (index == r::kGcBitMask) {
    update_bit_mask();
  } else {
    update_write_path();
  }
}

// One port takes index and data in turn, and attribute_expects_data_ tells which is due. The index
// byte also carries the palette address source bit, kept in attribute_index_ because set_up_frame
// shows a black frame while it is clear.
void Vga::write_attribute(uint8_t value) {
  if (!attribute_expects_data_) {
    if ((attribute_index_ ^ value) & r::kAcPaletteAddressSource) touch();  // screen on or off
    attribute_index_ = value & (r::kAcPaletteAddressSource | r::kAcIndexMask);
  } else {
    const uint8_t i = attribute_index_ & r::kAcIndexMask;
    if (i < attribute_.size()) {
      const uint8_t kept = i < r::kAcPaletteCount ? value & r::kPaletteEntryMask : value;
      if (attribute_[i] != kept) touch();
      attribute_[i] = kept;
    }
  }
  // The turn passes even when the index named no register and the data was dropped, so later index
  // and data writes stay in step.
  attribute_expects_data_ = !attribute_expects_data_;
}

// Six bits are kept of each component; the index steps on after the blue one.
void Vga::write_dac(uint8_t value) {
  // Components wait in dac_pending_ until blue arrives, so the frame cannot pick up an entry with
  // only some of its components replaced.
  dac_pending_[dac_write_component_] = value & kDacComponentMask;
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

// Reading keeps its own index and component, apart from those of write_dac. At index 5, component
// 2, it returns byte 17 and moves on to index 6, component 0.
uint8_t Vga::read_dac() {
  const uint8_t v = dac_[dac_read_index_ * 3 + dac_read_component_];
  if (++dac_read_component_ == 3) {
    dac_read_component_ = 0;
    ++dac_read_index_;
  }
  return v;
}

uint8_t Vga::sequencer(uint8_t index) const {
  return index < kSequencerRegisters ? sequencer_[index] : 0xFF;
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
// Gives the stored six-bit components without moving the position read_dac uses.
std::array<uint8_t, 3> Vga::dac_entry(uint8_t index) const {
  return {dac_[index * 3], dac_[index * 3 + 1], dac_[index * 3 + 2]};
}
uint8_t Vga::plane_byte(int plane, uint16_t offset) const {
  return static_cast<uint8_t>(memory_[offset] >> (8 * (plane & 3)));
}
// Goes round the CPU's write path: window, map mask, latches and bit mask play no part. For plane
// 1 and value ABh the shift is 8, so bits 8-15 become ABh and the other three planes keep their
// bytes.
void Vga::set_plane_byte(int plane, uint16_t offset, uint8_t value) {
  const int shift = 8 * (plane & 3);
  const uint32_t after = (memory_[offset] & ~(0xFFu << shift)) | (uint32_t{value} << shift);
  if (after != memory_[offset]) touch();
  memory_[offset] = after;
}
uint16_t Vga::start_address() const {
  return static_cast<uint16_t>((crtc_[r::kCrtcStartAddressHigh] << 8) |
                               crtc_[r::kCrtcStartAddressLow]);
}

}  // namespace pc
