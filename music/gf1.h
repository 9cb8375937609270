#pragma once
// The GF1 register operations and the card's facts the player's parts share.

#include <cstdint>

#include "hw/gf1_registers.h"
#include "platform/platform.h"

namespace show {

using platform::gf1_mix_control;
using platform::gf1_poke;
using platform::gf1_read16;
using platform::gf1_read8;
using platform::gf1_select_voice;
using platform::gf1_settle;
using platform::gf1_write16;
using platform::gf1_write8;
using platform::gf1_write_address;

// The card's ports, registers and bits.
namespace gf1 = hw::gf1;

// Voices programmed active: 20, which sets the card's output rate to 30870 Hz.
inline constexpr uint8_t GF1_VOICES = 20;

}  // namespace show
