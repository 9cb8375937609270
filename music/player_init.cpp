// Start-up of the card: the frequency table and a known state with 20 active voices.
#include "music/gf1.h"
#include "music/player.h"
#include "music/player_records.h"
#include "music/voice_tables.h"

namespace show {

void player_init() {
  platform::gf1_set_base_port(player_state.base_port);
  build_frequency_table();
  reset_card();
}

void reset_card() {
  gf1_write8(GF1_RESET, 0);
  gf1_settle();
  gf1_write8(GF1_RESET, 1);
  gf1_settle();
  gf1_write8(GF1_DMA_CONTROL, 0);
  gf1_write8(GF1_TIMER_CONTROL, 0);
  gf1_write8(GF1_SAMPLING_CONTROL, 0);
  gf1_write8(GF1_ACTIVE_VOICES, 0xC0 | (GF1_VOICES - 1));
  // Reading the status and the flag registers clears anything pending.
  platform::port_in8(static_cast<uint16_t>(player_state.base_port + GF1_IRQ_STATUS_PORT));
  gf1_read8(GF1_DMA_CONTROL);
  gf1_read8(GF1_SAMPLING_CONTROL);
  gf1_read8(GF1_INTERRUPT_SOURCE);
  for (int voice = GF1_ALL_VOICES - 1; voice >= 0; --voice) {
    gf1_select_voice(static_cast<uint8_t>(voice));
    gf1_write8(GF1_VOICE_CONTROL, VOICE_STOP);
    gf1_write8(GF1_RAMP_CONTROL, RAMP_STOP);
  }
  gf1_read8(GF1_DMA_CONTROL);
  gf1_read8(GF1_SAMPLING_CONTROL);
  gf1_read8(GF1_INTERRUPT_SOURCE);
  gf1_write8(GF1_RESET, 7);  // run, output stage on, card interrupts enabled
  for (uint8_t voice = 0; voice < GF1_VOICES; ++voice) {
    gf1_select_voice(voice);
    gf1_write8(GF1_RAMP_RATE, 0x3F);
    gf1_write16(GF1_CURRENT_VOLUME, VOLUME_FLOOR);
  }
}

}  // namespace show
