// The two passes that carry the channel records to the card after each tick: one interrupt
// fades the voices that are about to jump, the next writes addresses, volumes and frequencies
// and starts the new notes together.
#include <algorithm>

#include "music/gf1.h"
#include "music/player.h"
#include "music/player_records.h"
#include "music/voice_tables.h"

namespace show {
namespace {

uint8_t high_byte(uint16_t level) {
  return static_cast<uint8_t>(level >> 8);
}

bool sample_changed(const ChannelState& channel) {
  return channel.sample != channel.previous_sample;
}

bool needs_fade(const ChannelState& channel) {
  switch (channel.trigger) {
    case TRIGGER_NOTE:
      return true;
    case TRIGGER_SAMPLE:
      return sample_changed(channel);
    default:
      return channel.sample_offset != 0;
  }
}

void set_loop_points(const ChannelState& channel) {
  gf1_write_address(gf1::kLoopEnd, channel.dram_start + channel.length);
  gf1_write_address(gf1::kLoopStart, channel.dram_start + channel.loop_start);
}

// The distance the voice has played into its previous sample, carried over to the new one.
uint16_t playing_offset(const ChannelState& channel) {
  // A channel that had no sample before has no distance to carry: the new sample starts at
  // its beginning.
  if (channel.previous_sample == 0 || channel.length == 0) return 0;
  const uint16_t high = gf1_read16(gf1::read_of(gf1::kCurrentAddress));
  const uint16_t low = gf1_read16(gf1::read_of(gf1::kCurrentAddressLow));
  const uint16_t position = static_cast<uint16_t>(high << 7 | low >> 9);
  const uint16_t previous_start =
      static_cast<uint16_t>(player_state.samples[channel.previous_sample - 1].dram_start);
  const uint16_t offset = static_cast<uint16_t>(position - previous_start);
  return std::min<uint16_t>(offset, channel.length - 1);
}

void commit_address(ChannelState& channel) {
  switch (channel.trigger) {
    case TRIGGER_NOTE:
      gf1_write8(gf1::kVoiceControl, VOICE_STOP);
      gf1_settle();
      gf1_write_address(gf1::kCurrentAddress, channel.dram_start + channel.sample_offset);
      gf1_settle();
      if (sample_changed(channel)) {
        set_loop_points(channel);
        gf1_write8(gf1::kVoiceControl, VOICE_STOP);
      }
      break;
    case TRIGGER_SAMPLE:
      if (!sample_changed(channel)) break;  // the same sample: any pending offset is dropped
      {
        const uint16_t offset = playing_offset(channel);
        if (channel.sample_offset == 0) channel.sample_offset = offset;
      }
      gf1_write_address(gf1::kCurrentAddress, channel.dram_start + channel.sample_offset);
      gf1_settle();
      set_loop_points(channel);
      gf1_write8(gf1::kVoiceControl, channel.voice_mode);
      gf1_settle();
      break;
    default:
      if (channel.sample_offset != 0) {
        gf1_write_address(gf1::kCurrentAddress, channel.dram_start + channel.sample_offset);
        gf1_settle();
      }
      break;
  }
}

void commit_volume(const ChannelState& channel) {
  const uint16_t next = volume_level(channel.volume);
  const uint16_t before = volume_level(channel.volume_before);
  gf1_write8(gf1::kRampControl, RAMP_STOP);
  if (high_byte(before) == high_byte(next)) {
    gf1_write16(gf1::kCurrentVolume, next);
    return;
  }
  gf1_write8(gf1::kRampStart, high_byte(std::min(before, next)));
  gf1_write8(gf1::kRampEnd, high_byte(std::max(before, next)));
  gf1_write8(gf1::kRampControl, before < next ? RAMP_UP : RAMP_DOWN);
}

}  // namespace

void ramp_down_pass() {
  for (uint16_t c = 0; c < player_state.channel_count; ++c) {
    ChannelState& channel = channel_states[c];
    gf1_select_voice(static_cast<uint8_t>(c));
    if (!needs_fade(channel)) continue;
    const uint16_t before = volume_level(channel.volume_before);
    channel.volume_before = 0;
    gf1_write8(gf1::kRampControl, RAMP_STOP);
    gf1_write8(gf1::kRampStart, high_byte(VOLUME_FLOOR));
    gf1_write8(gf1::kRampEnd, high_byte(before));
    gf1_write8(gf1::kRampControl, RAMP_DOWN);
  }
}

void commit_pass() {
  for (uint16_t c = 0; c < player_state.channel_count; ++c) {
    ChannelState& channel = channel_states[c];
    gf1_select_voice(static_cast<uint8_t>(c));
    commit_address(channel);
    commit_volume(channel);
    gf1_write16(gf1::kFrequency, channel.frequency);
  }
  for (uint16_t c = 0; c < player_state.channel_count; ++c) {
    ChannelState& channel = channel_states[c];
    gf1_select_voice(static_cast<uint8_t>(c));
    if (channel.trigger == TRIGGER_NOTE) {
      gf1_write8(gf1::kVoiceControl, channel.voice_mode);
      gf1_settle();
    }
    channel.trigger = TRIGGER_NONE;
    channel.sample_offset = 0;
  }
}

}  // namespace show
