// An effect tick: advances each channel's running effect between rows.
#include "music/effect_steps.h"
#include "music/player.h"
#include "music/player_records.h"
#include "music/voice_tables.h"

namespace show {
namespace {

void extended_tick(ChannelState& channel, uint8_t command, uint8_t x) {
  switch (command) {
    case EXTENDED_RETRIGGER:
      // Clearing the count makes the restart repeat: with x = 2 at speed 6, effect ticks 2 and 4
      // restart the note. The count is at least 1 here, so x = 0 never matches.
      if (channel.tick_in_row == x) {
        channel.tick_in_row = 0;
        channel.trigger = TRIGGER_NOTE;
      }
      break;
    case EXTENDED_NOTE_CUT:
      if (channel.tick_in_row == x) {
        // Period is cleared too, because later steps derive frequency from it.
        channel.period = 0;
        channel.frequency = 0;
      }
      break;
    case EXTENDED_NOTE_DELAY:
      // A delay of speed ticks or more never starts the note, as the next row resets the count.
      if (channel.tick_in_row == x) start_note(channel);
      break;
    default:
      break;
  }
}

void tick_action(ChannelState& channel) {
  const uint8_t x = high_nibble(channel.param), y = low_nibble(channel.param);
  switch (channel.effect) {
    case EFFECT_ARPEGGIO:
      // The row tick sets phase 0, so effect ticks play entries 1, 2, then 0; period itself stays.
      channel.frequency = frequency_of_period(channel.arpeggio_periods[channel.arpeggio_phase]);
      break;
    case EFFECT_PORTA_UP:
      slide_period_up(channel, channel.param);
      channel.frequency = frequency_of_period(channel.period);
      break;
    case EFFECT_PORTA_DOWN:
      slide_period_down(channel, channel.param);
      channel.frequency = frequency_of_period(channel.period);
      break;
    case EFFECT_TONE_PORTA:
      tone_portamento(channel, channel.param);
      break;
    case EFFECT_VIBRATO:
      vibrato(channel, x, y);
      break;
    case EFFECT_TONE_PORTA_SLIDE:
      slide_volume(channel, x, y);
      // param holds the volume slide here, so the speed is the one effect 3 last stored.
      tone_portamento(channel, channel.porta_speed);
      break;
    case EFFECT_VIBRATO_SLIDE:
      slide_volume(channel, x, y);
      vibrato(channel, channel.vibrato_speed, channel.vibrato_depth);
      break;
    case EFFECT_VOLUME_SLIDE:
      // An upward slide wins: 24h adds 2 and ignores the 4, where effects 5 and 6 apply both.
      if (x != 0) {
        slide_volume(channel, x, 0);
      } else {
        slide_volume(channel, 0, y);
      }
      break;
    case EFFECT_EXTENDED:
      extended_tick(channel, x, y);
      break;
    default:
      break;
  }
}

}  // namespace

void process_effect_tick() {
  for (uint16_t c = 0; c < player_state.channel_count; ++c) {
    ChannelState& channel = channel_states[c];
    channel.volume_before = channel.volume;
    channel.tick_in_row += 1;
    channel.arpeggio_phase = static_cast<uint8_t>((channel.arpeggio_phase + 1) % 3);
    // Effect 0 with parameter 0 means no effect rather than an arpeggio, so frequency keeps its
    // value.
    if (channel.effect == 0 && channel.param == 0) continue;
    tick_action(channel);
  }
}

}  // namespace show
