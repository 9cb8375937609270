#pragma once
// The GF1 register operations and the card's facts the player's parts share.

#include <cstdint>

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

// Voices programmed active: 20, which sets the card's output rate to 30870 Hz.
inline constexpr uint8_t GF1_VOICES = 20;
inline constexpr uint8_t GF1_ALL_VOICES = 32;

// Registers.
inline constexpr uint8_t GF1_VOICE_CONTROL = 0x00;
inline constexpr uint8_t GF1_FREQUENCY = 0x01;
inline constexpr uint8_t GF1_LOOP_START = 0x02;
inline constexpr uint8_t GF1_LOOP_END = 0x04;
inline constexpr uint8_t GF1_RAMP_RATE = 0x06;
inline constexpr uint8_t GF1_RAMP_START = 0x07;
inline constexpr uint8_t GF1_RAMP_END = 0x08;
inline constexpr uint8_t GF1_CURRENT_VOLUME = 0x09;
inline constexpr uint8_t GF1_CURRENT_ADDRESS = 0x0A;
inline constexpr uint8_t GF1_PAN = 0x0C;
inline constexpr uint8_t GF1_RAMP_CONTROL = 0x0D;
inline constexpr uint8_t GF1_ACTIVE_VOICES = 0x0E;
inline constexpr uint8_t GF1_DMA_CONTROL = 0x41;
inline constexpr uint8_t GF1_TIMER_CONTROL = 0x45;
inline constexpr uint8_t GF1_SAMPLING_CONTROL = 0x49;
inline constexpr uint8_t GF1_RESET = 0x4C;
inline constexpr uint8_t GF1_READ_CURRENT_ADDRESS = 0x8A;
inline constexpr uint8_t GF1_INTERRUPT_SOURCE = 0x8F;
inline constexpr uint16_t GF1_IRQ_STATUS_PORT = 6;

inline constexpr uint8_t MIX_OUTPUT_ON = 1;
inline constexpr uint8_t MIX_ALL_OFF = 3;

}  // namespace show
