#pragma once
// The steps that several effects share: sliding a period within its finetune row, the tone
// portamento, the vibrato and the volume slides. All change one channel's record only.

#include <cstdint>

#include "music/player_records.h"

namespace show {

// Effect numbers and the E sub-commands.
inline constexpr uint8_t EFFECT_ARPEGGIO = 0x0;
inline constexpr uint8_t EFFECT_PORTA_UP = 0x1;
inline constexpr uint8_t EFFECT_PORTA_DOWN = 0x2;
inline constexpr uint8_t EFFECT_TONE_PORTA = 0x3;
inline constexpr uint8_t EFFECT_VIBRATO = 0x4;
inline constexpr uint8_t EFFECT_TONE_PORTA_SLIDE = 0x5;
inline constexpr uint8_t EFFECT_VIBRATO_SLIDE = 0x6;
inline constexpr uint8_t EFFECT_SAMPLE_OFFSET = 0x9;
inline constexpr uint8_t EFFECT_VOLUME_SLIDE = 0xA;
inline constexpr uint8_t EFFECT_POSITION_JUMP = 0xB;
inline constexpr uint8_t EFFECT_SET_VOLUME = 0xC;
inline constexpr uint8_t EFFECT_PATTERN_BREAK = 0xD;
inline constexpr uint8_t EFFECT_EXTENDED = 0xE;
inline constexpr uint8_t EFFECT_SPEED = 0xF;
inline constexpr uint8_t EXTENDED_FINE_PORTA_UP = 0x1;
inline constexpr uint8_t EXTENDED_FINE_PORTA_DOWN = 0x2;
inline constexpr uint8_t EXTENDED_RETRIGGER = 0x9;
inline constexpr uint8_t EXTENDED_FINE_VOLUME_UP = 0xA;
inline constexpr uint8_t EXTENDED_FINE_VOLUME_DOWN = 0xB;
inline constexpr uint8_t EXTENDED_NOTE_CUT = 0xC;
inline constexpr uint8_t EXTENDED_NOTE_DELAY = 0xD;

inline constexpr uint8_t MAX_VOLUME = 63;

constexpr uint8_t high_nibble(uint8_t value) {
  return value >> 4;
}
constexpr uint8_t low_nibble(uint8_t value) {
  return value & 0x0F;
}

// period - amount, at least the row minimum (a result below 0 also gives the minimum).
void slide_period_up(ChannelState& channel, uint16_t amount);
// period + amount, at most the row maximum.
void slide_period_down(ChannelState& channel, uint16_t amount);
// Moves period towards note_period by speed without passing it.
void tone_portamento(ChannelState& channel, uint8_t speed);
void vibrato(ChannelState& channel, uint8_t speed, uint8_t depth);
// volume + up - down, held within 0 to 63.
void slide_volume(ChannelState& channel, int up, int down);
// Starts the note held in note_period.
void start_note(ChannelState& channel);

}  // namespace show
