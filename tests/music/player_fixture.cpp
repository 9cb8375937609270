/*
 * Sets up the global player records and base port for each test, hands the player a module image,
 * and steps the song without the timer. A test normally calls load() first and then tick() as
 * often as it needs.
 */
#include "tests/music/player_fixture.h"

#include "music/gf1.h"
#include "music/voice_tables.h"

namespace music_test {

uint8_t AddressAnsweringCard::in8(uint16_t) {
  return 0;
}
void AddressAnsweringCard::out8(uint16_t port, uint8_t value) {
  if ((port & 0x0F) == 0x03) reg_ = value;
}
uint16_t AddressAnsweringCard::in16(uint16_t) {
  // The position is split across two registers: 301 reads as 2 from 8Ah and as 45 << 9 = 5A00h
  // from 8Bh.
  if (reg_ == 0x8A) return static_cast<uint16_t>(position >> 7);
  if (reg_ == 0x8B) return static_cast<uint16_t>((position & 0x7F) << 9);
  return 0;
}

PlayerTest::PlayerTest() {
  show::player_state = {};
  for (show::ChannelState& c : show::channel_states) c = {};
  show::player_state.base_port = 0x220;
  platform::gf1_set_base_port(0x220);
  show::build_frequency_table();
}

PlayerTest::~PlayerTest() {
  // The source refers to image_, which is destroyed with the fixture.
  show::module_source = {};
}

void PlayerTest::use_image(std::vector<uint8_t> image) {
  image_ = std::move(image);
  // Set after the move, because it must refer to the buffer the fixture now owns.
  show::module_source = {image_.data(), image_.size()};
}

void PlayerTest::load(const ModuleBuilder& module) {
  use_image(module.build());
  show::player_load_module();
  show::player_reset_song();
}

void PlayerTest::tick() {
  show::player_state.tick_countdown -= 1;
  if (show::player_state.tick_countdown == 0) {
    show::process_row();
  } else {
    show::process_effect_tick();
  }
}

void PlayerTest::clear_triggers() {
  for (show::ChannelState& c : show::channel_states) {
    c.trigger = show::TRIGGER_NONE;
    c.sample_offset = 0;
  }
}

uint16_t F(uint16_t period) {
  return show::FREQUENCY_TABLE[period];
}

}  // namespace music_test
