// The GF1 register operations: port traffic to the card at the program's base port.
#include "hw/gf1_registers.h"
#include "platform/platform.h"

namespace platform {

using namespace hw::gf1;

namespace {
uint16_t g_base = 0x220;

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
  port_out8(port(kMixControlPort), value);
}

void gf1_select_voice(uint8_t voice) {
  cpu_work(kSelectVoiceWork);
  port_out8(port(kVoiceSelectPort), voice);
}

void gf1_write8(uint8_t reg, uint8_t value) {
  cpu_work(kRegisterWriteWork);
  port_out8(port(kRegisterSelectPort), reg);
  port_out8(port(kDataHighPort), value);
}

uint8_t gf1_read8(uint8_t reg) {
  cpu_work(kRegisterReadWork);
  port_out8(port(kRegisterSelectPort), reg);
  return port_in8(port(kDataHighPort));
}

void gf1_write16(uint8_t reg, uint16_t value) {
  cpu_work(kRegisterWriteWork);
  port_out8(port(kRegisterSelectPort), reg);
  port_out16(port(kDataLowPort), value);
}

uint16_t gf1_read16(uint8_t reg) {
  cpu_work(kRegisterReadWork);
  port_out8(port(kRegisterSelectPort), reg);
  return port_in16(port(kDataLowPort));
}

void gf1_write_address(uint8_t reg, uint32_t address) {
  gf1_write16(reg, address_high_word(address));
  gf1_write16(static_cast<uint8_t>(reg + 1), address_low_word(address));
}

void gf1_poke(uint32_t address, uint8_t value) {
  gf1_write16(kDramAddressLow, static_cast<uint16_t>(address));
  gf1_write8(kDramAddressHigh, static_cast<uint8_t>(address >> 16));
  port_out8(port(kDramDataPort), value);
}

void gf1_settle() {
  cpu_work(kSettleWork);
  for (int i = 0; i < 6; ++i) port_in8(port(kMixControlPort));
}

}  // namespace platform
