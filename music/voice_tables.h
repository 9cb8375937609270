#pragma once
// The tables that turn a channel's period and volume into GF1 register values.

#include <array>
#include <cstdint>

#include "music/player_records.h"

namespace show {

inline constexpr uint16_t FREQUENCY_FIRST_PERIOD = 108;
inline constexpr uint16_t FREQUENCY_LAST_PERIOD = 908;

// GF1 frequency control for every period 0 to 908; 0 below period 108. Built by
// build_frequency_table when the player starts up.
extern std::array<uint16_t, FREQUENCY_LAST_PERIOD + 1> FREQUENCY_TABLE;

void build_frequency_table();

// The frequency of a period. Every period the interpreter keeps lies inside the table; the
// bound only keeps a read inside it whatever happens.
inline uint16_t frequency_of_period(uint16_t period) {
  return FREQUENCY_TABLE[period <= FREQUENCY_LAST_PERIOD ? period : FREQUENCY_LAST_PERIOD];
}

// GF1 volume levels for channel volumes 0 to 63; entry 0 is the floor used for silence.
inline constexpr std::array<uint16_t, 64> VOLUME_TABLE{
    0x4E20, 0x98D0, 0xA1A0, 0xA6A0, 0xABA0, 0xB010, 0xB280, 0xB4A0,  //
    0xB700, 0xB930, 0xBB50, 0xBD90, 0xBFB0, 0xC0D0, 0xC1E0, 0xC300,  //
    0xC3F0, 0xC500, 0xC610, 0xC6F0, 0xC7E0, 0xC8E0, 0xC9E0, 0xCAF0,  //
    0xCBC0, 0xCCE0, 0xCDC0, 0xCEB0, 0xCFA0, 0xD040, 0xD0C0, 0xD150,  //
    0xD1A0, 0xD230, 0xD2C0, 0xD320, 0xD380, 0xD410, 0xD480, 0xD4E0,  //
    0xD550, 0xD5C0, 0xD630, 0xD6A0, 0xD720, 0xD790, 0xD810, 0xD890,  //
    0xD900, 0xD990, 0xD9D0, 0xDA50, 0xDAD0, 0xDB20, 0xDBB0, 0xDBF0,  //
    0xDC80, 0xDCD0, 0xDD60, 0xDDB0, 0xDE40, 0xDE90, 0xDF30, 0xDF80};
inline constexpr uint16_t VOLUME_FLOOR = VOLUME_TABLE[0];

// The level of a channel volume, scaled by volume_scale / 64 and rounded half up.
inline uint16_t volume_level(uint8_t volume) {
  const uint32_t product = uint32_t{volume} * player_state.volume_scale;
  uint32_t index = (product >> 6) + ((product >> 5) & 1);
  if (index > 63) index = 63;  // volumes are held to 63, scales to 64: never taken
  return VOLUME_TABLE[index];
}

}  // namespace show
