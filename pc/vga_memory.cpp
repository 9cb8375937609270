// CPU access to video memory: window decode, chain-4 / odd-even / planar addressing, the
// latches and the graphics controller's write pipeline.
#include "pc/vga.h"

namespace pc {

namespace {
constexpr uint32_t expand(uint8_t byte) {
  return byte * 0x01010101u;
}

constexpr uint8_t rotate_right(uint8_t v, int n) {
  return static_cast<uint8_t>((v >> n) | (v << ((8 - n) & 7)));
}

// Plane n gets bit n of the value, spread over its byte (write mode 2).
constexpr uint32_t spread_bits(uint8_t v) {
  uint32_t out = 0;
  for (int p = 0; p < 4; ++p) {
    if (v & (1 << p)) out |= 0xFFu << (8 * p);
  }
  return out;
}

constexpr uint32_t kWindowBase[4] = {0xA0000, 0xA0000, 0xB0000, 0xB8000};
constexpr uint32_t kWindowSize[4] = {0x20000, 0x10000, 0x8000, 0x8000};
}  // namespace

// Maps a physical address to an offset in the window chosen by GC06 bits 3-2.
bool Vga::decode(uint32_t address, uint32_t& offset) const {
  if (!(misc_ & 0x02)) return false;  // RAM access disabled
  const int map = (graphics_[6] >> 2) & 3;
  if (address < kWindowBase[map] || address >= kWindowBase[map] + kWindowSize[map]) return false;
  offset = (address - kWindowBase[map]) & 0xFFFF;
  return true;
}

uint8_t Vga::read(uint32_t address) {
  uint32_t a = 0;
  if (!decode(address, a)) return 0xFF;
  int plane = graphics_[4] & 3;
  uint32_t o = a;
  if (sequencer_[4] & 0x08) {  // chain-4: the low two address bits pick the plane
    plane = static_cast<int>(a & 3);
    o = a & 0xFFFC;
  } else if (graphics_[5] & 0x10) {  // host odd/even: address bit 0 picks plane 0/1 or 2/3
    plane = (plane & 2) | static_cast<int>(a & 1);
    o = a & 0xFFFE;
  }
  latch_ = memory_[o];
  if (!(graphics_[5] & 0x08)) return static_cast<uint8_t>(latch_ >> (8 * plane));
  // Read mode 1: 1 where every plane that counts matches the colour compare value.
  const uint32_t cares = spread_bits(graphics_[7]);
  const uint32_t diff = (latch_ ^ spread_bits(graphics_[2])) & cares;
  const uint32_t any = diff | (diff >> 8) | (diff >> 16) | (diff >> 24);
  return static_cast<uint8_t>(~any);
}

uint32_t Vga::pipeline(uint8_t value) const {
  const int mode = graphics_[5] & 3;
  if (mode == 1) return latch_;
  uint32_t data = 0;
  uint32_t mask = bit_mask_;
  switch (mode) {
    case 0: {
      const uint32_t host = expand(rotate_right(value, graphics_[3] & 7));
      data = (host & ~enable_set_reset_) | (set_reset_ & enable_set_reset_);
      break;
    }
    case 2:
      data = spread_bits(value);
      break;
    default:  // 3: set/reset everywhere, the rotated byte narrows the bit mask
      data = set_reset_;
      mask &= expand(rotate_right(value, graphics_[3] & 7));
      return (data & mask) | (latch_ & ~mask);
  }
  switch ((graphics_[3] >> 3) & 3) {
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
  if (sequencer_[4] & 0x08) {
    planes &= 0xFFu << (8 * (a & 3));
    o = a & 0xFFFC;
  } else if (!(sequencer_[4] & 0x04)) {  // odd/even: even bytes to planes 0/2, odd to 1/3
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
