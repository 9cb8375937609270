// The cost of the player's timer interrupt on a row tick: the pattern row read for four
// channels, with the card's register traffic of the passes measured apart.
#include <benchmark/benchmark.h>

#include "music/module_source.h"
#include "music/player.h"
#include "music/player_records.h"
#include "pc/machine.h"
#include "platform/hosted/machine_link.h"

namespace {

// A machine with the card and the embedded module loaded, as after the show's start-up.
struct LoadedPlayer {
  pc::Machine machine;
  LoadedPlayer() {
    platform::attach_machine(&machine);
    show::player_state = {};
    show::channel_states = {};
    show::module_source = {};
    show::player_state.base_port = 0x220;
    show::player_init();
    show::player_reset_song();
    show::player_load_module();
    show::set_tick_rate(50);
    show::player_state.chain_countdown = 55;
  }
  ~LoadedPlayer() { platform::attach_machine(nullptr); }
};

void RowTickInterrupt(benchmark::State& state) {
  LoadedPlayer player;
  show::PlayerState& s = show::player_state;
  for (auto _ : state) {
    // The next interrupt carries the accumulator and ends the row's ticks.
    s.tempo_accumulator = 0 - s.tempo_step;
    s.tick_countdown = 1;
    s.chain_countdown = 1000;
    show::player_timer_interrupt();
    benchmark::DoNotOptimize(s.row_cursor);
  }
  state.counters["channels"] = s.channel_count;
}

void CommitPassInterrupt(benchmark::State& state) {
  LoadedPlayer player;
  show::PlayerState& s = show::player_state;
  for (auto _ : state) {
    s.tempo_accumulator = 0;
    s.phase_counter = 4;  // this interrupt is the 5th after a tick
    s.chain_countdown = 1000;
    for (show::ChannelState& c : show::channel_states) c.trigger = show::TRIGGER_NOTE;
    show::player_timer_interrupt();
  }
}

BENCHMARK(RowTickInterrupt);
BENCHMARK(CommitPassInterrupt);

}  // namespace
