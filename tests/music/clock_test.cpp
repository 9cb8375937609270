// The player's clock on the machine's timer: when rows, effect ticks and the voice passes run,
// the chain to the previous handler, and what start and stop leave behind.
#include <gtest/gtest.h>

#include "music/player.h"
#include "music/player_records.h"
#include "platform/platform.h"
#include "tests/music/player_fixture.h"

namespace music_test {
namespace {

using show::player_state;

// Loads a one-pattern song with a note on channel 0 in each of its 64 rows, so every row read
// gives the voice passes something to do.
class Clock : public PlayerTest {
 protected:
  void SetUp() override {
    ModuleBuilder module;
    module.add_ramp_sample(100, 0);
    module.set_song({0}, 1);
    for (int r = 0; r < 64; ++r) module.set_cell(0, r, 0, {1, 428, 0, 0});
    load(module);
  }
  // Lets the machine deliver exactly one timer interrupt.
  void next_interrupt() { fresh_.machine().advance_to(fresh_.machine().pit().next_edge()); }
  pc::Machine& machine() { return fresh_.machine(); }
};

TEST_F(Clock, StartProgramsTheTimerAndHooksTheVector) {
  // Read before the start, which replaces the vector.
  const platform::InterruptHandler bios = platform::get_interrupt_vector(8);
  fresh_.record();
  show::player_start();
  EXPECT_EQ(platform::get_interrupt_vector(8), &show::player_timer_interrupt);
  EXPECT_EQ(player_state.previous_timer_handler, bios);
  EXPECT_EQ(machine().pit().divisor(), 1193u);
  // This is 2^32 / 20 rounded down: at about 1000 interrupts a second, 50 ticks a second means one
  // tick in 20 interrupts.
  EXPECT_EQ(player_state.tempo_step, 0x0CCCCCCCu);
  // 1000 / 55 is about 18.2, the rate at which the BIOS expects its own timer tick.
  EXPECT_EQ(player_state.chain_countdown, 55);
  std::vector<std::pair<uint16_t, uint32_t>> outs;
  for (const pc::BusEvent& e : fresh_.log()) {
    if (e.access == pc::BusAccess::kOut) outs.emplace_back(e.port, e.value);
  }
  // The divisor 1193 is 0x04A9, sent low byte first after the control byte 0x36.
  EXPECT_EQ(outs, (std::vector<std::pair<uint16_t, uint32_t>>{
                      {0x43, 0x36}, {0x40, 0xA9}, {0x40, 0x04}, {0x220, 0x01}}));
  EXPECT_TRUE(machine().interrupts_enabled());
}

TEST_F(Clock, FirstRowOnThe21stInterruptThenEvery120) {
  show::player_start();
  std::vector<int> row_ticks;  // interrupts on which a row was read
  uint16_t row = player_state.row;
  for (int i = 1; i <= 400; ++i) {
    next_interrupt();
    if (player_state.row != row) row_ticks.push_back(i);
    row = player_state.row;
  }
  // Twenty steps of 0x0CCCCCCC add up to 4294967280, just short of 2^32, so the first tick falls
  // on interrupt 21. At speed 6 a row then lasts 6 x 20 = 120 interrupts.
  EXPECT_EQ(row_ticks, (std::vector<int>{21, 141, 261, 381}));
}

TEST_F(Clock, EffectTicksEvery20thInterruptAndPassesOnThe4thAnd5thAfter) {
  show::player_start();
  fresh_.record();
  std::vector<int> gf1_busy;  // interrupts that touched the card
  for (int i = 1; i <= 70; ++i) {
    const size_t before = trace().size();
    // The trace grows only when the card is accessed, so comparing its size before and after picks
    // out the busy interrupts.
    next_interrupt();
    if (trace().size() != before) gf1_busy.push_back(i);
  }
  // Ticks on 21, 41, 61; the passes 4 and 5 interrupts after each. Nothing before the first.
  EXPECT_EQ(gf1_busy, (std::vector<int>{25, 26, 45, 46, 65, 66}));
  // Interrupt 25 faded the new note's voice; 26 started it.
  EXPECT_EQ(only(trace(), "w8 0D 40").size(), 1u);
  EXPECT_EQ(only(trace(), "w8 00 00").size(), 1u);
}

TEST_F(Clock, EveryInterruptAcknowledgesAndEvery55thChainsToTheBios) {
  show::player_start();
  const uint32_t bios_before = machine().bios_ticks();
  fresh_.record();
  std::vector<int> chained;
  for (int i = 1; i <= 165; ++i) {
    const uint32_t ticks = machine().bios_ticks();
    next_interrupt();
    if (machine().bios_ticks() != ticks) chained.push_back(i);
  }
  EXPECT_EQ(chained, (std::vector<int>{55, 110, 165}));
  EXPECT_EQ(machine().bios_ticks() - bios_before, 3u);
  int acknowledgements = 0;
  for (const pc::BusEvent& e : fresh_.log()) {
    // Writing 0x20 to port 0x20 is the interrupt controller's end-of-interrupt command. The
    // comparison adds 1 for each one found.
    acknowledgements += e.access == pc::BusAccess::kOut && e.port == 0x20 && e.value == 0x20;
  }
  EXPECT_EQ(acknowledgements, 165 + 3);  // once by the player, again by the BIOS it chains to
}

TEST_F(Clock, StopRestoresTheTimerAndTheVectorAndStopsTwentyVoices) {
  const platform::InterruptHandler bios = platform::get_interrupt_vector(8);
  show::player_start();
  // The first note starts on interrupt 26, so after 30 there is a voice playing to be stopped.
  for (int i = 0; i < 30; ++i) next_interrupt();
  fresh_.record();
  show::player_stop();
  // The timer takes a divisor of 0 as 65536, which brings back the BIOS rate of 18.2 ticks a
  // second.
  EXPECT_EQ(machine().pit().divisor(), 65536u);
  EXPECT_EQ(platform::get_interrupt_vector(8), bios);
  std::vector<std::string> expected{"mix 03"};
  // Voices are stopped from 19 down to 0. Each is selected first, because the two control writes
  // go to whichever voice is selected.
  for (int v = 19; v >= 0; --v) {
    expected.insert(expected.end(), {"sel " + std::to_string(v), "w8 00 03", "w8 0D 03"});
  }
  EXPECT_EQ(trace(), expected);
  std::vector<std::pair<uint16_t, uint32_t>> timer;
  for (const pc::BusEvent& e : fresh_.log()) {
    if (e.access == pc::BusAccess::kOut && (e.port == 0x43 || e.port == 0x40)) {
      timer.emplace_back(e.port, e.value);
    }
  }
  EXPECT_EQ(timer,
            (std::vector<std::pair<uint16_t, uint32_t>>{{0x43, 0x36}, {0x40, 0}, {0x40, 0}}));
  // The song position and the channels stay as they were; the BIOS tick runs on.
  const uint16_t row = player_state.row;
  const uint32_t ticks = machine().bios_ticks();
  // A full second gives the BIOS about 18 ticks, while a player still on the vector would have
  // read several rows.
  machine().advance_to(machine().now() + pc::kPicosecondsPerSecond);
  EXPECT_EQ(player_state.row, row);
  EXPECT_GE(machine().bios_ticks() - ticks, 18u);
}

TEST_F(Clock, StartClearsEveryChannelsFrequencyAndVolume) {
  show::channel_states[2].frequency = 500;
  show::channel_states[2].volume = 30;
  show::player_start();
  EXPECT_EQ(show::channel_states[2].frequency, 0);
  EXPECT_EQ(show::channel_states[2].volume, 0);
}

TEST(TickRate, TwoDivisions) {
  // Each step is the tick rate x 2^32 / 1000, rounded down: for 12 that is 51539607.552, cut to
  // 51539607. A rate of 0 gives a step of 0.
  const std::pair<uint16_t, uint32_t> cases[] = {
      {50, 0x0CCCCCCC}, {12, 51539607}, {13, 55834574}, {102, 438086664}, {0, 0}};
  for (auto [ticks_per_second, step] : cases) {
    show::set_tick_rate(ticks_per_second);
    EXPECT_EQ(show::player_state.tempo_step, step) << ticks_per_second;
  }
  // The player state is global, so it is cleared for the tests that follow.
  show::player_state = {};
}

TEST_F(Clock, ResetSongValues) {
  player_state.row = 5, player_state.order_position = 3, player_state.speed = 2;
  show::player_reset_song();
  // Row 64 is one past the last row of a pattern, and a countdown of 1 makes the very first tick
  // read a row.
  EXPECT_EQ(player_state.row, 64);
  EXPECT_EQ(player_state.order_position, 0);
  EXPECT_EQ(player_state.speed, 6);
  EXPECT_EQ(player_state.tick_countdown, 1);
}

TEST(PlayerRecords, ZeroAtProgramStart) {
  // Declared without braces, so the zeros have to come from the record's own initialisers.
  const show::PlayerState state;
  EXPECT_EQ(state.base_port, 0);
  EXPECT_EQ(state.tempo_step, 0u);
  EXPECT_EQ(state.previous_timer_handler, nullptr);
  for (const show::SampleInfo& s : state.samples) {
    EXPECT_EQ(s.dram_start, 0u);
    EXPECT_EQ(s.length, 0);
  }
  const show::ChannelState channel;
  EXPECT_EQ(channel.trigger, show::TRIGGER_NONE);
  EXPECT_EQ(channel.voice_mode, show::VOICE_ONE_SHOT);
}

}  // namespace
}  // namespace music_test
