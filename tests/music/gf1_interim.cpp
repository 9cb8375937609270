// Interim GF1 register operations for the player's tests, until the platform's land.
// TODO(player): remove once the GF1 operations are on main.
#include "music/gf1_interim.h"
#include "platform/platform.h"

namespace platform {
namespace {
// Shared by the operations below, so gf1_set_base_port has to run first when the card is not at
// 220h.
uint16_t base = 0x220;
}

void gf1_set_base_port(uint16_t base_port) {
  base = base_port;
}
void gf1_mix_control(uint8_t value) {
  port_out8(base, value);
}
void gf1_select_voice(uint8_t voice) {
  port_out8(static_cast<uint16_t>(base + 0x102), voice);
}
void gf1_write8(uint8_t reg, uint8_t value) {
  port_out8(static_cast<uint16_t>(base + 0x103), reg);
  port_out8(static_cast<uint16_t>(base + 0x105), value);
}
uint8_t gf1_read8(uint8_t reg) {
  port_out8(static_cast<uint16_t>(base + 0x103), reg);
  return port_in8(static_cast<uint16_t>(base + 0x105));
}
// The data word starts one port below the byte port of gf1_write8, so its high byte lands on base
// + 105h.
void gf1_write16(uint8_t reg, uint16_t value) {
  port_out8(static_cast<uint16_t>(base + 0x103), reg);
  port_out16(static_cast<uint16_t>(base + 0x104), value);
}
uint16_t gf1_read16(uint8_t reg) {
  port_out8(static_cast<uint16_t>(base + 0x103), reg);
  return port_in16(static_cast<uint16_t>(base + 0x104));
}
// The bits from 7 up go into reg and the low seven into the top of reg + 1. Address 1F4h gives
// 0003h and E800h.
void gf1_write_address(uint8_t reg, uint32_t address) {
  gf1_write16(reg, static_cast<uint16_t>(address >> 7));
  gf1_write16(static_cast<uint8_t>(reg + 1), static_cast<uint16_t>((address & 0x7F) << 9));
}
// Both address registers are set for each byte, before the data port; nothing here relies on the
// address moving on by itself.
void gf1_poke(uint32_t address, uint8_t value) {
  gf1_write16(0x43, static_cast<uint16_t>(address));
  gf1_write8(0x44, static_cast<uint8_t>(address >> 16));
  port_out8(static_cast<uint16_t>(base + 0x107), value);
}
void gf1_settle() {
  for (int i = 0; i < 6; ++i) port_in8(base);
}

}  // namespace platform
