// CPU access to video memory: window decode, chain-4 / odd-even / planar addressing, the
// latches and the graphics controller's write pipeline. What the registers say about the path
// is worked out when they are written, so a store does as little as it can.
#include <array>

#include "hw/vga_registers.h"
#include "pc/vga.h"

namespace pc {

namespace r = hw::vga;

namespace {
constexpr uint32_t expand(uint8_t byte) {
  return byte * 0x01010101u;
}

constexpr uint8_t rotate_right(uint8_t v, int n) {
  return static_cast<uint8_t>((v >> n) | (v << ((8 - n) & 7)));
}

// Bytes FFh for the planes whose bit is set in the low four bits of `bits`; also plane n
// getting bit n of a value spread over its byte (write mode 2).
struct PlaneBytes {
  std::array<uint32_t, 16> of{};
  constexpr PlaneBytes() {
    for (int bits = 0; bits < 16; ++bits) {
      for (int p = 0; p < 4; ++p) {
        if (bits & (1 << p)) of[bits] |= 0xFFu << (8 * p);
      }
    }
  }
};
constexpr PlaneBytes kPlaneBytes;
constexpr uint32_t plane_bytes(uint8_t bits) {
  return kPlaneBytes.of[bits & 0x0F];
}

constexpr uint32_t kWindowBase[4] = {0xA0000, 0xA0000, 0xB0000, 0xB8000};
constexpr uint32_t kWindowSize[4] = {0x20000, 0x10000, 0x8000, 0x8000};
}  // namespace

void Vga::update_write_path() {
  const int map = (graphics_[r::kGcMiscellaneous] & r::kMiscMemoryMapMask) >> 2;
  window_base_ = kWindowBase[map];
  window_size_ = (misc_ & r::kMiscRamEnable) ? kWindowSize[map] : 0;
  const uint8_t memory_mode = sequencer_[r::kSeqMemoryMode];
  const uint8_t gc_mode = graphics_[r::kGcMode];
  write_addressing_ = (memory_mode & r::kMemoryModeChain4)        ? CpuAddressing::kChain4
                      : !(memory_mode & r::kMemoryModeOddEvenOff) ? CpuAddressing::kOddEven
                                                                  : CpuAddressing::kPlanar;
  read_addressing_ = (memory_mode & r::kMemoryModeChain4) ? CpuAddressing::kChain4
                     : (gc_mode & r::kModeOddEven)        ? CpuAddressing::kOddEven
                                                          : CpuAddressing::kPlanar;
  set_reset_ = plane_bytes(graphics_[r::kGcSetReset]);
  enable_set_reset_ = plane_bytes(graphics_[r::kGcEnableSetReset]);
  update_map_mask();
  update_bit_mask();
}

// The map mask and the bit mask change often (a drawing routine sets them per pixel or per
// column), so each has its own short update.
void Vga::update_map_mask() {
  plane_mask_ = plane_bytes(sequencer_[r::kSeqMapMask]);
}

void Vga::update_bit_mask() {
  bit_mask_ = expand(graphics_[r::kGcBitMask]);
  simple_write_ = (graphics_[r::kGcMode] & r::kModeWriteModeMask) == 0 &&
                  graphics_[r::kGcDataRotate] == 0 &&
                  (graphics_[r::kGcEnableSetReset] & 0x0F) == 0 && graphics_[r::kGcBitMask] == 0xFF;
}

// Maps a physical address to an offset in the window chosen by the memory map.
bool Vga::decode(uint32_t address, uint32_t& offset) const {
  const uint32_t a = address - window_base_;
  if (a >= window_size_) return false;
  offset = a & 0xFFFF;
  return true;
}

uint8_t Vga::read(uint32_t address) {
  uint32_t a = 0;
  if (!decode(address, a)) return 0xFF;
  int plane = graphics_[r::kGcReadMapSelect] & 3;
  uint32_t o = a;
  if (read_addressing_ == CpuAddressing::kChain4) {  // the low two address bits pick the plane
    plane = static_cast<int>(a & 3);
    o = a & 0xFFFC;
  } else if (read_addressing_ == CpuAddressing::kOddEven) {  // bit 0 picks plane 0/1 or 2/3
    plane = (plane & 2) | static_cast<int>(a & 1);
    o = a & 0xFFFE;
  }
  latch_ = memory_[o];
  if (!(graphics_[r::kGcMode] & r::kModeReadCompare)) {
    return static_cast<uint8_t>(latch_ >> (8 * plane));
  }
  // Read mode 1: 1 where every plane that counts matches the colour compare value.
  const uint32_t cares = plane_bytes(graphics_[r::kGcColorDontCare]);
  const uint32_t diff = (latch_ ^ plane_bytes(graphics_[r::kGcColorCompare])) & cares;
  const uint32_t any = diff | (diff >> 8) | (diff >> 16) | (diff >> 24);
  return static_cast<uint8_t>(~any);
}

uint32_t Vga::pipeline(uint8_t value) const {
  const int mode = graphics_[r::kGcMode] & r::kModeWriteModeMask;
  if (mode == 1) return latch_;
  const uint8_t rotate = graphics_[r::kGcDataRotate];
  uint32_t data = 0;
  uint32_t mask = bit_mask_;
  switch (mode) {
    case 0: {
      const uint32_t host = expand(rotate_right(value, rotate & r::kRotateCountMask));
      data = (host & ~enable_set_reset_) | (set_reset_ & enable_set_reset_);
      break;
    }
    case 2:
      data = plane_bytes(value);
      break;
    default:  // 3: set/reset everywhere, the rotated byte narrows the bit mask
      data = set_reset_;
      mask &= expand(rotate_right(value, rotate & r::kRotateCountMask));
      return (data & mask) | (latch_ & ~mask);
  }
  switch ((rotate & r::kRotateFunctionMask) >> 3) {
    case 1:
      data &= latch_;
      break;
    case 2:
      data |= latch_;
      break;
    case 3:
      data ^= latch_;
      break;
    default:
      break;
  }
  return (data & mask) | (latch_ & ~mask);
}

void Vga::write(uint32_t address, uint8_t value) {
  uint32_t a = 0;
  if (!decode(address, a)) return;
  uint32_t planes = plane_mask_;
  uint32_t o = a;
  if (write_addressing_ == CpuAddressing::kChain4) {
    planes &= 0xFFu << (8 * (a & 3));
    o = a & 0xFFFC;
  } else if (write_addressing_ == CpuAddressing::kOddEven) {  // even bytes to planes 0/2
    planes &= (a & 1) ? 0xFF00FF00u : 0x00FF00FFu;
    o = a & 0xFFFE;
  }
  const uint32_t data = simple_write_ ? expand(value) : pipeline(value);
  const uint32_t before = memory_[o];
  const uint32_t after = (before & ~planes) | (data & planes);
  memory_[o] = after;
  if (after != before) touch();
}

}  // namespace pc
