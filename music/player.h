#pragma once
// The module player's entries. The show driver calls player_init, player_reset_song,
// player_load_module, player_start and player_stop; the rest run from the timer interrupt.

#include <cstdint>

namespace show {

// Voice control (card reset, the passes that carry the channel records to the card).
void player_init();
void reset_card();
void ramp_down_pass();
void commit_pass();

// Module image and sample upload.
void player_load_module();

// Row and effect interpreter.
void process_row();
void process_effect_tick();

// Clock, start and stop.
void player_reset_song();
void player_start();
void player_stop();
void player_timer_interrupt();
void set_tick_rate(uint16_t ticks_per_second);

}  // namespace show
