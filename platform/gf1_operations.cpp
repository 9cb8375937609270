// The GF1 register operations: port traffic to the card at the program's base port.
#include "platform/platform.h"

namespace platform {

namespace {
uint16_t g_base = 0x220;

constexpr uint16_t kMixControl = 0x000;
constexpr uint16_t kVoiceSelect = 0x102;
constexpr uint16_t kRegisterSelect = 0x103;
constexpr uint16_t kDataLow = 0x104;
constexpr uint16_t kDataHigh = 0x105;
constexpr uint16_t kDramData = 0x107;

// Instructions of each register operation's own code in the DOS build, the call included,
// besides its port accesses (see cpu_work). The address and DRAM operations are made of the
// 8- and 16-bit writes and count through them.
constexpr uint32_t kMixControlWork = 18;
constexpr uint32_t kSelectVoiceWork = 20;
constexpr uint32_t kRegisterWriteWork = 31;
constexpr uint32_t kRegisterReadWork = 26;
constexpr uint32_t kSettleWork = 30;

uint16_t port(uint16_t offset) {
  return static_cast<uint16_t>(g_base + offset);
}
}  // namespace

void gf1_set_base_port(uint16_t base) {
  g_base = base;
}
uint16_t gf1_base_port() {
  return g_base;
}

void gf1_mix_control(uint8_t value) {
  cpu_work(kMixControlWork);
  port_out8(port(kMixControl), value);
}

void gf1_select_voice(uint8_t voice) {
  cpu_work(kSelectVoiceWork);
  port_out8(port(kVoiceSelect), voice);
}

void gf1_write8(uint8_t reg, uint8_t value) {
  cpu_work(kRegisterWriteWork);
  port_out8(port(kRegisterSelect), reg);
  port_out8(port(kDataHigh), value);
}

uint8_t gf1_read8(uint8_t reg) {
  cpu_work(kRegisterReadWork);
  port_out8(port(kRegisterSelect), reg);
  return port_in8(port(kDataHigh));
}

void gf1_write16(uint8_t reg, uint16_t value) {
  cpu_work(kRegisterWriteWork);
  port_out8(port(kRegisterSelect), reg);
  port_out16(port(kDataLow), value);
}

uint16_t gf1_read16(uint8_t reg) {
  cpu_work(kRegisterReadWork);
  port_out8(port(kRegisterSelect), reg);
  return port_in16(port(kDataLow));
}

void gf1_write_address(uint8_t reg, uint32_t address) {
  gf1_write16(reg, static_cast<uint16_t>(address >> 7));
  gf1_write16(static_cast<uint8_t>(reg + 1), static_cast<uint16_t>((address & 0x7F) << 9));
}

void gf1_poke(uint32_t address, uint8_t value) {
  gf1_write16(0x43, static_cast<uint16_t>(address));
  gf1_write8(0x44, static_cast<uint8_t>(address >> 16));
  port_out8(port(kDramData), value);
}

void gf1_settle() {
  cpu_work(kSettleWork);
  for (int i = 0; i < 6; ++i) port_in8(port(kMixControl));
}

}  // namespace platform
