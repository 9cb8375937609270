// Stores and loads in the 64 KB window at segment A000h. Offsets wrap at 16 bits, as a
// segment:offset address does.
#include "platform/hosted/bus_time.h"
#include "platform/hosted/machine_link.h"
#include "platform/platform.h"

namespace platform {

namespace {
constexpr uint32_t kWindow = 0xA0000;
inline uint32_t address(uint32_t offset) {
  // The mask applies after any addition: FFFEh + 3 = 10001h becomes 0001h, address A0001h.
  return kWindow + (offset & 0xFFFF);
}
}  // namespace

using bus_time::kCyclesPerDoubleword;
using bus_time::kDoublewordWork;

uint8_t video_read8(uint16_t offset) {
  pc::Machine& m = machine();
  bus_time::video_access(m, bus_time::kVideoByteWork, 1);
  return m.read8(address(offset));
}
void video_write8(uint16_t offset, uint8_t value) {
  pc::Machine& m = machine();
  bus_time::video_access(m, bus_time::kVideoByteWork, 1);
  m.write8(address(offset), value);
}

void video_write32(uint16_t offset, uint32_t value) {
  pc::Machine& m = machine();
  bus_time::video_access(m, bus_time::kVideoByteWork, kCyclesPerDoubleword);
  for (uint32_t i = 0; i < 4; ++i) {
    // Lowest byte first: 11223344h stores 44h, 33h, 22h, 11h at rising addresses. Each byte wraps
    // on its own, so a store at FFFEh ends at 0001h.
    m.write8(address(offset + i), static_cast<uint8_t>(value >> (8 * i)));
  }
}

void video_fill32(uint16_t offset, uint32_t value, size_t count) {
  pc::Machine& m = machine();
  // Zero cycles charge the set-up instructions alone, spent even when count is 0; the loop adds
  // the bus time.
  bus_time::video_access(m, bus_time::kVideoBlockWork, 0);
  for (size_t i = 0; i < count * 4; ++i) {
    // Each doubleword of rep stosd takes its bus time before it lands.
    if ((i & 3) == 0) bus_time::video_access(m, kDoublewordWork, kCyclesPerDoubleword);
    // The low two bits of i pick the byte of value, so the pattern restarts at each doubleword
    // whatever the starting offset.
    m.write8(address(static_cast<uint32_t>(offset + i)),
             static_cast<uint8_t>(value >> (8 * (i & 3))));
  }
}

void video_copy_in(uint16_t offset, const uint8_t* source, size_t bytes) {
  pc::Machine& m = machine();
  bus_time::video_access(m, bus_time::kVideoBlockWork, 0);
  for (size_t i = 0; i < bytes; ++i) {
    // Charged at bytes 0, 4, 8 and so on: 8 bytes pay for two doublewords, four bus cycles.
    if ((i & 3) == 0) bus_time::video_access(m, kDoublewordWork, kCyclesPerDoubleword);
    m.write8(address(static_cast<uint32_t>(offset + i)), source[i]);
  }
}

}  // namespace platform
