// A row tick: loads the next pattern when the last one has ended, then reads one note cell per
// channel into its record and runs each effect's row action.
#include <algorithm>

#include "music/effect_steps.h"
#include "music/module_format.h"
#include "music/period_tables.h"
#include "music/player.h"
#include "music/player_records.h"
#include "music/voice_tables.h"

namespace show {
namespace {

// Restart positions from 120 on are taken as "from the start".
constexpr uint8_t RESTART_LIMIT = 120;
constexpr uint8_t LAST_ROW = 63;

uint32_t row_bytes() {
  return player_state.channel_count * CELL_BYTES;
}

void load_pattern() {
  PlayerState& s = player_state;
  // A song length past the order table's 128 entries ends the song at the table's end.
  const uint16_t song_end = std::min<uint16_t>(s.song_length, s.order_table.size());
  if (s.order_position >= song_end) {
    s.order_position = s.restart_position < RESTART_LIMIT ? s.restart_position : 0;
  }
  const uint8_t pattern = s.order_table[s.order_position];
  s.row_cursor =
      s.pattern_data_start + pattern * ROWS_PER_PATTERN * row_bytes() + s.break_row * row_bytes();
  s.row = s.break_row;
  s.break_row = 0;
  s.order_position += 1;
}

void take_sample(ChannelState& channel, uint8_t number) {
  const SampleInfo& info = player_state.samples[number - 1];
  channel.previous_sample = channel.sample;
  channel.sample = number;
  channel.volume = std::min(info.volume, MAX_VOLUME);
  channel.trigger = TRIGGER_SAMPLE;
  channel.dram_start = info.dram_start;
  // Only the low nibble of the finetune byte is a finetune; higher bits would leave the table.
  channel.finetune_row = low_nibble(info.finetune);
  channel.length = info.length;
  channel.loop_start = info.loop_start;
  channel.loop_length = info.loop_length;
  channel.voice_mode = VOICE_ONE_SHOT;
  if (channel.loop_length > 2) {
    channel.voice_mode = VOICE_LOOP;
    if (uint32_t{channel.loop_start} + channel.loop_length <= channel.length) {
      channel.length = static_cast<uint16_t>(channel.loop_start + channel.loop_length);
    }
  }
}

bool is_extended(const ChannelState& channel, uint8_t sub_command) {
  return channel.effect == EFFECT_EXTENDED && high_nibble(channel.param) == sub_command;
}

void take_note(ChannelState& channel, const NoteCell& cell) {
  channel.note_period = PERIOD_TABLE[channel.finetune_row][note_of_period(cell.period)];
  if (cell.effect == EFFECT_TONE_PORTA || cell.effect == EFFECT_TONE_PORTA_SLIDE) return;
  if (cell.effect == EFFECT_EXTENDED && high_nibble(cell.param) == EXTENDED_NOTE_DELAY &&
      low_nibble(cell.param) > 0) {
    channel.trigger = TRIGGER_NONE;  // the note starts on a later tick
    return;
  }
  start_note(channel);
}

void set_speed_or_tempo(uint8_t value) {
  if (value == 0) return;
  if (value < 32) {
    player_state.speed = value;
    player_state.tick_countdown = value;  // the current row already lasts this long
  } else {
    set_tick_rate(static_cast<uint16_t>(2 * value / 5));
  }
}

uint16_t pattern_break_row(uint8_t param) {
  const uint8_t q = param >= 0x64 ? 0x63 : param;
  // Parameters 5Eh and 5Fh would name rows 64 and 65, past the pattern: they give the last row.
  return std::min<uint16_t>(static_cast<uint16_t>(10 * high_nibble(q) + low_nibble(q)), LAST_ROW);
}

void row_action(ChannelState& channel) {
  const uint8_t x = high_nibble(channel.param), y = low_nibble(channel.param);
  switch (channel.effect) {
    case EFFECT_ARPEGGIO: {
      const int n = note_of_period(channel.period);
      const auto& periods = PERIOD_TABLE[channel.finetune_row];
      channel.arpeggio_periods = {periods[n], periods[std::min(n + x, NOTE_COUNT - 1)],
                                  periods[std::min(n + y, NOTE_COUNT - 1)]};
      break;
    }
    case EFFECT_TONE_PORTA:
      if (channel.param != 0) channel.porta_speed = channel.param;
      channel.param = channel.porta_speed;
      break;
    case EFFECT_VIBRATO:
      if (x != 0) channel.vibrato_speed = x;
      if (y != 0) channel.vibrato_depth = y;
      channel.param = static_cast<uint8_t>(channel.vibrato_speed * 16 + channel.vibrato_depth);
      break;
    case EFFECT_SAMPLE_OFFSET: {
      const uint32_t offset = channel.param * 256u;
      // Past the end gives the last byte; an empty sample has none, and gets no offset.
      channel.sample_offset = static_cast<uint16_t>(
          offset < channel.length ? offset : (channel.length > 0 ? channel.length - 1 : 0));
      break;
    }
    case EFFECT_POSITION_JUMP:
      player_state.row = LAST_ROW;
      player_state.order_position = channel.param;
      break;
    case EFFECT_SET_VOLUME:
      channel.volume = std::min(channel.param, MAX_VOLUME);
      break;
    case EFFECT_PATTERN_BREAK:
      player_state.row = LAST_ROW;
      player_state.break_row = pattern_break_row(channel.param);
      break;
    case EFFECT_EXTENDED:
      switch (x) {
        case EXTENDED_FINE_PORTA_UP:
          slide_period_up(channel, y);
          break;
        case EXTENDED_FINE_PORTA_DOWN:
          slide_period_down(channel, y);
          break;
        case EXTENDED_FINE_VOLUME_UP:
          slide_volume(channel, y, 0);
          break;
        case EXTENDED_FINE_VOLUME_DOWN:
          slide_volume(channel, 0, y);
          break;
        default:
          break;
      }
      break;
    case EFFECT_SPEED:
      set_speed_or_tempo(channel.param);
      break;
    default:
      break;
  }
}

}  // namespace

void process_row() {
  PlayerState& s = player_state;
  s.tick_countdown = s.speed;
  if (s.row >= ROWS_PER_PATTERN) load_pattern();
  for (uint16_t c = 0; c < s.channel_count; ++c) {
    ChannelState& channel = channel_states[c];
    const NoteCell cell = read_note_cell(s.row_cursor + CELL_BYTES * c);
    channel.volume_before = channel.volume;
    // The cell's format has room for sample numbers up to 255; only 1 to 31 name a sample.
    if (cell.sample != 0 && cell.sample <= SAMPLE_COUNT) take_sample(channel, cell.sample);
    if (cell.period != 0) take_note(channel, cell);
    channel.arpeggio_phase = 0;
    channel.effect = cell.effect;
    channel.param = cell.param;
    // Effects from 7 up bring the pitch back to period after an arpeggio or a vibrato.
    if (channel.effect >= 7 && !is_extended(channel, EXTENDED_NOTE_CUT) &&
        !is_extended(channel, EXTENDED_NOTE_DELAY)) {
      channel.frequency = frequency_of_period(channel.period);
    }
    row_action(channel);
    channel.tick_in_row = 0;
  }
  s.row += 1;
  s.row_cursor += row_bytes();
}

}  // namespace show
