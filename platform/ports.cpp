// The VGA's indexed register pairs, built on port access alone.
#include "hw/vga_registers.h"
#include "platform/platform.h"

namespace platform {

namespace vga = hw::vga;

namespace {
// Instructions of each register operation's own code in the DOS build, its caller's pushes
// and call included, besides its port accesses (see cpu_work). The indexed writes are called
// by set_map_mask and set_display_start, whose counts hold that call.
constexpr uint32_t kIndexedWriteWork = 18;
constexpr uint32_t kCrtcReadWork = 20;
constexpr uint32_t kAttributeWriteWork = 25;
constexpr uint32_t kMiscOutputWork = 17;

// out dx, ax: index in AL, data in AH.
void indexed_write(uint16_t port, uint8_t index, uint8_t value) {
  cpu_work(kIndexedWriteWork);
  port_out16(port, static_cast<uint16_t>(index | (value << 8)));
}
}  // namespace

void sequencer_write(uint8_t index, uint8_t value) {
  indexed_write(vga::kSequencerIndexPort, index, value);
}
void crtc_write(uint8_t index, uint8_t value) {
  indexed_write(vga::kCrtcIndexPort, index, value);
}
void graphics_write(uint8_t index, uint8_t value) {
  indexed_write(vga::kGraphicsIndexPort, index, value);
}

uint8_t crtc_read(uint8_t index) {
  cpu_work(kCrtcReadWork);
  port_out8(vga::kCrtcIndexPort, index);
  return port_in8(vga::kCrtcDataPort);
}

// The attribute controller takes index and data through one port; the caller has left its
// flip-flop expecting an index (any read of input status 1 does that).
void attribute_write(uint8_t index, uint8_t value) {
  cpu_work(kAttributeWriteWork);
  port_out8(vga::kAttributePort, index);
  port_out8(vga::kAttributePort, value);
}

void misc_output_write(uint8_t value) {
  cpu_work(kMiscOutputWork);
  port_out8(vga::kMiscOutputWritePort, value);
}

}  // namespace platform
