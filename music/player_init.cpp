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
  gf1_write8(gf1::kReset, 0);  // held in reset
  gf1_settle();
  gf1_write8(gf1::kReset, gf1::kResetRun);
  gf1_settle();
  gf1_write8(gf1::kDmaControl, 0);
  gf1_write8(gf1::kTimerControl, 0);
  gf1_write8(gf1::kSamplingControl, 0);
  gf1_write8(gf1::kActiveVoices, gf1::active_voices_value(GF1_VOICES));
  // Reading the status and the flag registers clears anything pending.
  platform::port_in8(static_cast<uint16_t>(player_state.base_port + gf1::kIrqStatusPort));
  gf1_read8(gf1::kDmaControl);
  gf1_read8(gf1::kSamplingControl);
  gf1_read8(gf1::kInterruptSource);
  for (int voice = gf1::kVoiceCount - 1; voice >= 0; --voice) {
    gf1_select_voice(static_cast<uint8_t>(voice));
    gf1_write8(gf1::kVoiceControl, VOICE_STOP);
    gf1_write8(gf1::kRampControl, RAMP_STOP);
  }
  gf1_read8(gf1::kDmaControl);
  gf1_read8(gf1::kSamplingControl);
  gf1_read8(gf1::kInterruptSource);
  gf1_write8(gf1::kReset, gf1::kResetRunning);  // run, output stage on, card interrupts on
  for (uint8_t voice = 0; voice < GF1_VOICES; ++voice) {
    gf1_select_voice(voice);
    gf1_write8(gf1::kRampRate, 0x3F);
    gf1_write16(gf1::kCurrentVolume, VOLUME_FLOOR);
  }
}

}  // namespace show
