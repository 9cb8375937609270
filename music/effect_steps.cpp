/*
 * Each step changes one channel's record in place; the voice passes later carry the result to the
 * card. The two period slides leave frequency as it was, so a caller that wants the new pitch
 * heard must convert period afterwards. Tone portamento, vibrato and a note start set frequency
 * themselves.
 */
#include "music/effect_steps.h"

#include <algorithm>

#include "music/period_tables.h"
#include "music/voice_tables.h"

namespace show {

void slide_period_up(ChannelState& channel, uint16_t amount) {
  const int minimum = row_minimum(channel.finetune_row);
  channel.period = static_cast<uint16_t>(std::max(int{channel.period} - amount, minimum));
}

void slide_period_down(ChannelState& channel, uint16_t amount) {
  const int maximum = row_maximum(channel.finetune_row);
  channel.period = static_cast<uint16_t>(std::min(int{channel.period} + amount, maximum));
}

void tone_portamento(ChannelState& channel, uint8_t speed) {
  const int period = channel.period, target = channel.note_period;
  if (period < target) {
    channel.period = static_cast<uint16_t>(std::min(period + speed, target));
  } else if (period > target) {
    channel.period = static_cast<uint16_t>(std::max(period - speed, target));
  }
  channel.frequency = frequency_of_period(channel.period);
}

// The period swings below period during the first half of the cycle (the pitch rises first)
// and above it in the second; period itself stays.
void vibrato(ChannelState& channel, uint8_t speed, uint8_t depth) {
  // The 8-bit wrap at 256 closes the cycle, so speed 4 adds 16 a tick and repeats after 16 ticks.
  channel.vibrato_position = static_cast<uint8_t>(channel.vibrato_position + 4 * speed);
  // Both halves read the same 32 entries: positions 64 and 192 each give entry 16, once below
  // period and once above.
  const int delta = VIBRATO_SINE[(channel.vibrato_position / 4) % 32] * depth / 128;
  int period = channel.vibrato_position < 128 ? channel.period - delta : channel.period + delta;
  period = std::clamp(period, int{row_minimum(channel.finetune_row)},
                      int{row_maximum(channel.finetune_row)});
  channel.frequency = frequency_of_period(static_cast<uint16_t>(period));
}

void slide_volume(ChannelState& channel, int up, int down) {
  channel.volume = static_cast<uint8_t>(std::clamp(channel.volume + up - down, 0, int{MAX_VOLUME}));
}

void start_note(ChannelState& channel) {
  channel.trigger = TRIGGER_NOTE;
  channel.vibrato_position = 0;
  channel.period = channel.note_period;
  channel.frequency = frequency_of_period(channel.period);
}

}  // namespace show
