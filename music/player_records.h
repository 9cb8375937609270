#pragma once
// The records the module player's parts share: the one PlayerState with its 31 SampleInfo
// records, and one ChannelState per channel. They are zero at program start; only the player
// touches them, except base_port, which the show driver stores before player_init.

#include <array>
#include <cstdint>

#include "hw/gf1_registers.h"
#include "platform/platform.h"

namespace show {

inline constexpr int MAX_CHANNELS = 8;
inline constexpr int SAMPLE_COUNT = 31;

// What the voice passes must do to a channel's voice after a tick.
inline constexpr uint8_t TRIGGER_NONE = 0;
inline constexpr uint8_t TRIGGER_SAMPLE = 1;  // a sample number without a note start
inline constexpr uint8_t TRIGGER_NOTE = 2;    // restart from the sample's start or sample_offset

// GF1 voice control and volume ramp control values.
using hw::gf1::RAMP_DOWN;
using hw::gf1::RAMP_STOP;
using hw::gf1::RAMP_UP;
using hw::gf1::VOICE_LOOP;
using hw::gf1::VOICE_ONE_SHOT;
using hw::gf1::VOICE_STOP;

struct SampleInfo {
  uint32_t dram_start = 0;   // 20 bits; stays 0 for a sample that is not uploaded
  uint16_t length = 0;       // bytes; 0 for an empty sample
  uint8_t volume = 0;        // header byte as stored
  uint8_t finetune = 0;      // header byte as stored
  uint16_t loop_start = 0;   // bytes
  uint16_t loop_length = 0;  // bytes, never past the sample's end
};

struct PlayerState {
  uint16_t base_port = 0;
  uint16_t channel_count = 0;
  uint16_t volume_scale = 0;
  uint8_t song_length = 0;
  uint8_t restart_position = 0;
  std::array<uint8_t, 128> order_table{};
  // Module offsets are kept in 32 bits so that an order entry naming a pattern past the end of
  // the image gives an offset past the end (read as silence), never one wrapped back inside.
  uint32_t sample_data_start = 0;
  uint32_t dram_cursor = 0;  // 20 bits
  std::array<SampleInfo, SAMPLE_COUNT> samples{};
  uint32_t tempo_step = 0;
  uint32_t tempo_accumulator = 0;
  uint16_t phase_counter = 0;
  uint16_t chain_countdown = 0;
  platform::InterruptHandler previous_timer_handler = nullptr;
  uint16_t speed = 0;
  uint16_t tick_countdown = 0;
  uint16_t row = 0;
  uint16_t order_position = 0;
  uint16_t break_row = 0;
  uint32_t row_cursor = 0;
  // Where pattern 0 begins: 1084 in the 31-sample layout, 600 in the 15-sample one.
  uint32_t pattern_data_start = 0;
};

struct ChannelState {
  uint32_t dram_start = 0;  // 20 bits
  uint16_t frequency = 0;   // a FREQUENCY_TABLE entry or 0
  uint8_t volume = 0;       // 0 to 63
  uint8_t volume_before = 0;
  uint8_t finetune_row = 0;  // 0 to 15
  uint16_t loop_start = 0;
  uint16_t loop_length = 0;
  uint16_t length = 0;  // for a looping sample, its loop end
  uint16_t period = 0;
  uint8_t effect = 0;
  uint8_t param = 0;
  uint8_t vibrato_position = 0;
  uint8_t vibrato_depth = 0;
  uint8_t vibrato_speed = 0;
  uint16_t note_period = 0;
  uint8_t porta_speed = 0;
  uint16_t tick_in_row = 0;
  uint8_t sample = 0;
  uint8_t previous_sample = 0;
  std::array<uint16_t, 3> arpeggio_periods{};
  uint8_t arpeggio_phase = 0;
  uint8_t trigger = TRIGGER_NONE;
  uint8_t voice_mode = VOICE_ONE_SHOT;
  uint16_t sample_offset = 0;
};

// The records themselves: one object each in the whole program (inline variables).
inline PlayerState player_state;
inline std::array<ChannelState, MAX_CHANNELS> channel_states;

}  // namespace show
