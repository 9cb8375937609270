#pragma once
// Interim: the GF1 register operations, until platform/platform.h declares them.
// TODO(player): remove once the GF1 operations are on main.

#include <cstdint>

namespace platform {

void gf1_set_base_port(uint16_t base_port);
void gf1_mix_control(uint8_t value);
void gf1_select_voice(uint8_t voice);
void gf1_write8(uint8_t reg, uint8_t value);
uint8_t gf1_read8(uint8_t reg);
void gf1_write16(uint8_t reg, uint16_t value);
uint16_t gf1_read16(uint8_t reg);
void gf1_write_address(uint8_t reg, uint32_t address);
void gf1_poke(uint32_t address, uint8_t value);
void gf1_settle();

}  // namespace platform
