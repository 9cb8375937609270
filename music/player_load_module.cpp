// Reads the module's header into the player's records and uploads every sample into the
// card's DRAM, each followed by a copy of its last byte, packed from address 0 upward.
#include <algorithm>

#include "music/gf1.h"
#include "music/module_format.h"
#include "music/player.h"
#include "music/player_records.h"

namespace show {
namespace {

struct Layout {
  uint32_t sample_count;
  uint32_t song_length_offset;  // restart position and order table follow it
  uint32_t pattern_data;
  uint32_t loop_unit;  // bytes per header loop unit
};

constexpr Layout MODERN_LAYOUT{31, MODULE_SONG_LENGTH, MODULE_PATTERN_DATA, 2};
// The 15-sample layout ends its header at byte 600, where its patterns begin; its loop values
// count bytes.
constexpr Layout OLD_LAYOUT{15, OLD_MODULE_SONG_LENGTH, OLD_MODULE_PATTERN_DATA, 1};

Layout read_signature() {
  player_state.channel_count = 4;
  player_state.volume_scale = 64;
  for (const ModuleSignature& signature : MODULE_SIGNATURES) {
    bool match = true;
    for (uint32_t i = 0; i < 4; ++i) {
      match = match && module_byte(MODULE_SIGNATURE + i) == static_cast<uint8_t>(signature.text[i]);
    }
    if (match) {
      player_state.channel_count = signature.channel_count;
      player_state.volume_scale = signature.volume_scale;
      return MODERN_LAYOUT;
    }
  }
  return OLD_LAYOUT;
}

void upload_sample(uint32_t source, uint16_t length) {
  for (uint32_t i = 0; i < length; ++i) {
    gf1_poke(player_state.dram_cursor + i, module_byte(source + i));
  }
  // The card interpolates towards the byte after the one it plays, and a stopped voice keeps
  // sounding the byte it stands on: both must be the sample's last byte, not the next sample.
  gf1_poke(player_state.dram_cursor + length, module_byte(source + length - 1));
  player_state.dram_cursor = (player_state.dram_cursor + length + 1) & gf1::kDramAddressMask;
}

void read_sample(const Layout& layout, uint32_t number) {
  SampleInfo& info = player_state.samples[number];
  const uint32_t header = MODULE_SAMPLE_HEADERS + number * SAMPLE_HEADER_BYTES;
  info.length = 0;
  const uint16_t words = module_word(header + 22);
  if (words <= 2) {
    player_state.sample_data_start += 2u * words;
  } else {
    info.length = static_cast<uint16_t>(2u * words);
    info.dram_start = player_state.dram_cursor;
    upload_sample(player_state.sample_data_start, info.length);
    player_state.sample_data_start += info.length;
  }
  info.finetune = module_byte(header + 24);
  info.volume = module_byte(header + 25);
  const uint32_t loop_start = layout.loop_unit * module_word(header + 26);
  const uint32_t loop_length = layout.loop_unit * module_word(header + 28);
  if (loop_start > info.length) {
    // A loop that starts past the end has nothing to repeat: the sample plays once.
    info.loop_start = info.length;
    info.loop_length = 0;
  } else {
    info.loop_start = static_cast<uint16_t>(loop_start);
    info.loop_length = static_cast<uint16_t>(std::min(loop_length, info.length - loop_start));
  }
}

}  // namespace

void player_load_module() {
  const Layout layout = read_signature();
  player_state.song_length = module_byte(layout.song_length_offset);
  player_state.restart_position = module_byte(layout.song_length_offset + 1);
  uint8_t last_pattern = 0;
  for (uint32_t i = 0; i < player_state.order_table.size(); ++i) {
    player_state.order_table[i] = module_byte(layout.song_length_offset + 2 + i);
    last_pattern = std::max(last_pattern, player_state.order_table[i]);
  }
  const uint32_t pattern_count = last_pattern + 1u;
  player_state.pattern_data_start = layout.pattern_data;
  player_state.sample_data_start =
      layout.pattern_data + pattern_count * player_state.channel_count * ROWS_PER_PATTERN * 4;

  player_state.dram_cursor = 0;
  for (uint32_t number = 0; number < layout.sample_count; ++number) read_sample(layout, number);

  for (uint16_t c = 0; c < player_state.channel_count; ++c) {
    gf1_select_voice(static_cast<uint8_t>(c));
    gf1_write8(gf1::kPan, pan_position(player_state.channel_count, c));
  }
}

}  // namespace show
