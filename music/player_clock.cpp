// The player's clock: the timer interrupt at about 1000 Hz, turned into module ticks by a
// 32-bit phase accumulator, with the voice passes on the 4th and 5th interrupt after a tick
// and every 55th interrupt handed on to the handler that was there before.
#include "hw/system_board.h"
#include "music/gf1.h"
#include "music/player.h"
#include "music/player_records.h"

namespace show {
namespace {

constexpr uint8_t TIMER_VECTOR = hw::pic::kTimerVector;
constexpr uint16_t PIC_COMMAND = hw::pic::kCommandPort;
constexpr uint8_t END_OF_INTERRUPT = hw::pic::kNonSpecificEoi;
constexpr uint16_t PIT_COMMAND = hw::pit::kCommandPort;
constexpr uint16_t PIT_CHANNEL_0 = hw::pit::kChannel0Port;
constexpr uint8_t PIT_CHANNEL_0_SQUARE_WAVE = hw::pit::kChannel0SquareWave;
constexpr uint16_t TIMER_DIVISOR = 1193;  // 1000.15 interrupts a second
constexpr uint16_t CHAIN_INTERVAL = 55;
constexpr uint16_t START_TICK_RATE = 50;
constexpr uint16_t RAMP_DOWN_PHASE = 4;
constexpr uint16_t COMMIT_PHASE = 5;
// Past both passes' phases, so that neither runs before the first tick.
constexpr uint16_t START_PHASE = 20;

// Work in instructions as the DOS build runs it (see cpu_work): the interrupt's entry, register
// saves and clock; per channel, a row tick, an effect tick and either voice pass, besides
// their card accesses.
constexpr uint32_t INTERRUPT_WORK = 60;
constexpr uint32_t ROW_CHANNEL_WORK = 90;
constexpr uint32_t EFFECT_CHANNEL_WORK = 30;
constexpr uint32_t PASS_CHANNEL_WORK = 40;

void program_timer(uint16_t divisor) {
  platform::port_out8(PIT_COMMAND, PIT_CHANNEL_0_SQUARE_WAVE);
  platform::port_out8(PIT_CHANNEL_0, static_cast<uint8_t>(divisor));
  platform::port_out8(PIT_CHANNEL_0, static_cast<uint8_t>(divisor >> 8));
}

}  // namespace

void player_reset_song() {
  player_state.row = 64;  // the first row tick loads a pattern
  player_state.order_position = 0;
  player_state.speed = 6;
  player_state.tick_countdown = 1;  // the first tick plays a row
}

void player_start() {
  platform::disable_interrupts();
  player_state.chain_countdown = CHAIN_INTERVAL;
  for (ChannelState& channel : channel_states) {
    channel.frequency = 0;
    channel.volume = 0;
  }
  player_state.previous_timer_handler = platform::get_interrupt_vector(TIMER_VECTOR);
  platform::set_interrupt_vector(TIMER_VECTOR, &player_timer_interrupt);
  program_timer(TIMER_DIVISOR);
  set_tick_rate(START_TICK_RATE);
  player_state.tempo_accumulator = 0;
  player_state.phase_counter = START_PHASE;
  gf1_mix_control(gf1::kMixOutputOn);
  platform::enable_interrupts();
}

void player_stop() {
  platform::disable_interrupts();
  gf1_mix_control(gf1::kMixAllOff);
  program_timer(0);  // 65536: the BIOS rate of 18.2 a second
  platform::set_interrupt_vector(TIMER_VECTOR, player_state.previous_timer_handler);
  platform::enable_interrupts();
  for (int voice = GF1_VOICES - 1; voice >= 0; --voice) {
    gf1_select_voice(static_cast<uint8_t>(voice));
    gf1_write8(gf1::kVoiceControl, VOICE_STOP);
    gf1_write8(gf1::kRampControl, RAMP_STOP);
  }
}

void player_timer_interrupt() {
  PlayerState& s = player_state;
  // Acknowledged at once, so that the keyboard's interrupt is served while this one runs.
  platform::port_out8(PIC_COMMAND, END_OF_INTERRUPT);
  platform::enable_interrupts();
  platform::cpu_work(INTERRUPT_WORK);
  s.phase_counter += 1;
  const uint32_t before = s.tempo_accumulator;
  s.tempo_accumulator += s.tempo_step;
  if (s.tempo_accumulator < before) {  // carried out of bit 31: a tick
    s.phase_counter = 0;
    s.tick_countdown -= 1;
    if (s.tick_countdown == 0) {
      platform::cpu_work(ROW_CHANNEL_WORK * s.channel_count);
      process_row();
    } else {
      platform::cpu_work(EFFECT_CHANNEL_WORK * s.channel_count);
      process_effect_tick();
    }
  } else if (s.phase_counter == RAMP_DOWN_PHASE) {
    platform::cpu_work(PASS_CHANNEL_WORK * s.channel_count);
    ramp_down_pass();
  } else if (s.phase_counter == COMMIT_PHASE) {
    platform::cpu_work(PASS_CHANNEL_WORK * s.channel_count);
    commit_pass();
  }
  s.chain_countdown -= 1;
  if (s.chain_countdown == 0) {
    s.chain_countdown = CHAIN_INTERVAL;
    if (s.previous_timer_handler) s.previous_timer_handler();  // it ends the interrupt itself
  }
}

void set_tick_rate(uint16_t ticks_per_second) {
  // floor(H * 2^32 / 1000), as two 32-by-16-bit divisions.
  const uint32_t scaled = uint32_t{ticks_per_second} << 16;
  const uint32_t high = scaled / 1000, remainder = scaled % 1000;
  const uint32_t low = (remainder << 16) / 1000;
  player_state.tempo_step = high << 16 | low;
}

}  // namespace show
