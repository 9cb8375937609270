// Voice control: the frequency and volume tables, the card reset, and the write sequences of
// the two passes that carry the channel records to the card.
#include <gtest/gtest.h>

#include <cstdio>

#include "music/gf1.h"
#include "music/player.h"
#include "music/player_records.h"
#include "music/voice_tables.h"
#include "tests/music/player_fixture.h"

namespace music_test {
namespace {

using show::channel_states;
using show::player_state;
using V = std::vector<std::string>;

// Formats an address as the trace prints it, in five upper-case hex digits: 131 becomes 00083.
std::string hex5(uint32_t v) {
  char text[8];
  std::snprintf(text, sizeof text, "%05X", v);
  return text;
}

// Period 108 is the lowest with an entry here: 107 and 0 must read 0, while 908, just past the
// last example, must still be filled.
TEST(FrequencyTable, ExamplesAndRange) {
  show::build_frequency_table();
  const std::pair<uint16_t, uint16_t> examples[] = {{108, 1094}, {113, 1045}, {214, 552},
                                                    {428, 276},  {856, 138},  {907, 130}};
  for (auto [period, value] : examples) EXPECT_EQ(show::FREQUENCY_TABLE[period], value) << period;
  EXPECT_EQ(show::FREQUENCY_TABLE[107], 0);
  EXPECT_EQ(show::FREQUENCY_TABLE[0], 0);
  EXPECT_GT(show::FREQUENCY_TABLE[908], 0);
}

// The channel volume is multiplied by the scale and divided by 64, with bit 5 of the product
// rounding the result up. The scaled volume then selects the level, so 32 * 63 = 2016 gives volume
// 32 and level D1A0h.
TEST(VolumeLevel, ScaledByTheChannelCountsScale) {
  struct Case {
    uint16_t scale;
    uint8_t volume;
    uint16_t level;
  };
  const Case cases[] = {
      {64, 0, 0x4E20},                                       // the floor, not level 0
      {64, 1, 0x98D0},  {64, 63, 0xDF80}, {48, 63, 0xD890},  // 3024 >> 6 = 47, bit 5 clear
      {48, 1, 0x98D0},                                       // 48 >> 6 = 0, bit 5 set: 1
      {32, 63, 0xD1A0},                                      // 2016 >> 6 = 31, bit 5 set: 32
      {32, 1, 0x98D0},                                       // 32 >> 6 = 0, bit 5 set: 1
  };
  for (const Case& c : cases) {
    show::player_state.volume_scale = c.scale;
    EXPECT_EQ(show::volume_level(c.volume), c.level) << c.scale << " " << int{c.volume};
  }
  // This test has no fixture to reset the global record, so the changed scale must not be left for
  // later tests.
  show::player_state = {};
}

class VoiceControl : public PlayerTest {
 protected:
  // A loaded four-channel module with two samples, and the recorder on from here.
  void SetUp() override {
    ModuleBuilder module;
    // The loop is given in words: start 10 and length 20 become bytes 20 to 60.
    module.add_ramp_sample(50, 0, 64, 10, 20);  // 100 bytes at 0, loop 20..60
    module.add_ramp_sample(200, 0, 32);         // 400 bytes at 101, one-shot
    load(module);
    // Loading has its own card traffic; recording from here leaves only the writes of the pass
    // under test in the trace.
    fresh_.record();
  }
  show::ChannelState& channel(int c) { return channel_states[c]; }
};

// Pins the exact order of the reset: the card is reset and released, all 32 voices are stopped,
// and only then are the 20 voices in use set to the volume floor. The loops build the repeated
// part of the list, the first counting down and the second up.
TEST_F(VoiceControl, ResetCardSequence) {
  show::reset_card();
  V expected{"w8 4C 00", "settle",   "w8 4C 01", "settle", "w8 41 00", "w8 45 00",
             "w8 49 00", "w8 0E D3", "status",   "r8 41",  "r8 49",    "r8 8F"};
  for (int v = 31; v >= 0; --v) {
    expected.insert(expected.end(), {"sel " + std::to_string(v), "w8 00 03", "w8 0D 03"});
  }
  expected.insert(expected.end(), {"r8 41", "r8 49", "r8 8F", "w8 4C 07"});
  for (int v = 0; v < 20; ++v) {
    expected.insert(expected.end(), {"sel " + std::to_string(v), "w8 06 3F", "w16 09 4E20"});
  }
  EXPECT_EQ(trace(), expected);
}

TEST_F(VoiceControl, PlayerInitTakesTheBasePortAndBuildsTheTable) {
  // The fixture has already built the table, so it is cleared to prove that player_init builds it
  // itself.
  show::FREQUENCY_TABLE = {};
  player_state.base_port = 0x240;
  show::player_init();
  EXPECT_EQ(show::FREQUENCY_TABLE[428], 276);
  // The same log is read twice, once for each base port: nothing may reach 220h, and the traffic
  // at 240h must begin with the reset.
  EXPECT_TRUE(gf1_trace(fresh_.log(), 0x220).empty());
  const V at_240 = gf1_trace(fresh_.log(), 0x240);
  ASSERT_FALSE(at_240.empty());
  EXPECT_EQ(at_240.front(), "w8 4C 00");
  // The port is kept outside player_state, so resetting the record would not bring it back.
  platform::gf1_set_base_port(0x220);
}

// Follows one note through both passes. The ramp-down pass lowers the voice from its old volume to
// the floor; the commit pass then stops it, loads its addresses, ramps it up and starts it in a
// second loop over the channels. Volume 10 has level high byte BBh, the floor 4Eh and volume 63
// DFh; the loop bounds 20 and 60 appear as 14h and 3Ch.
TEST_F(VoiceControl, NoteFadesThenStartsFromTheFloorWithNewLoopPoints) {
  auto& c = channel(1);
  c = {};
  // Differing sample numbers make the commit pass write the loop points; with equal numbers it
  // leaves them out.
  c.sample = 1, c.previous_sample = 0;
  c.dram_start = 0, c.length = 60, c.loop_start = 20, c.voice_mode = show::VOICE_LOOP;
  c.volume = 63, c.volume_before = 10, c.frequency = 276, c.trigger = show::TRIGGER_NOTE;
  show::ramp_down_pass();
  EXPECT_EQ(trace(), (V{"sel 0", "sel 1", "w8 0D 03", "w8 07 4E", "w8 08 BB", "w8 0D 40", "sel 2",
                        "sel 3"}));
  // The fade records that the voice now stands at the floor, which is why the next ramp starts at
  // 4Eh and not at the level of volume 10.
  EXPECT_EQ(c.volume_before, 0);
  fresh_.record();
  show::commit_pass();
  const V expected{// first loop: channel 0 has nothing to do but volume and frequency
                   "sel 0", "w8 0D 03", "w16 09 4E20", "w16 01 0000", "sel 1", "w8 00 03", "settle",
                   "addr 0A 00000", "settle", "addr 04 0003C", "addr 02 00014", "w8 00 03",
                   "w8 0D 03", "w8 07 4E", "w8 08 DF", "w8 0D 00", "w16 01 0114", "sel 2",
                   "w8 0D 03", "w16 09 4E20", "w16 01 0000", "sel 3", "w8 0D 03", "w16 09 4E20",
                   "w16 01 0000",
                   // second loop: the note starts
                   "sel 0", "sel 1", "w8 00 08", "settle", "sel 2", "sel 3"};
  EXPECT_EQ(trace(), expected);
  // The trigger is used up by the commit, so another pass would not start the note again.
  EXPECT_EQ(c.trigger, show::TRIGGER_NONE);
}

// The start address is 101 + 100h = 357 = 165h. The volume write follows directly after the
// address settles, which shows that no loop points were written in between.
TEST_F(VoiceControl, RetriggeredNoteOnTheSameSampleKeepsTheLoopPoints) {
  auto& c = channel(0);
  c.sample = 2, c.previous_sample = 2, c.dram_start = 101, c.length = 400;
  c.sample_offset = 0x100, c.trigger = show::TRIGGER_NOTE;
  show::commit_pass();
  const V t = trace();
  const V head(t.begin(), t.begin() + 6);
  EXPECT_EQ(head, (V{"sel 0", "w8 00 03", "settle", "addr 0A 00165", "settle", "w8 0D 03"}));
  // The offset applies to one note only and is cleared once used.
  EXPECT_EQ(c.sample_offset, 0);
}

// With a sample number but no note, the voice is not stopped. The pass reads its current address,
// takes the distance from the old sample's start and adds it to the new start: 101 + 30 = 131 =
// 83h. Position 99 is the last byte of the old sample. The new bounds are 101 = 65h and 101 + 400
// = 1F5h.
TEST_F(VoiceControl, SampleSwapGoesOnAtTheSameDistanceIntoTheNewSample) {
  AddressAnsweringCard card;
  // Covers 320h to 327h, 100h above the fixture's base port, where the register select and data
  // ports lie.
  fresh_.machine().bus().attach(0x320, 8, &card);
  struct Case {
    uint32_t position;    // where the voice stands in the old sample (at 0)
    uint32_t new_offset;  // where it goes on in the new one (at 101, 400 bytes)
  };
  for (const Case k : {Case{30, 30}, Case{99, 99}}) {
    auto& c = channel(0);
    // The record is rebuilt for each case, since the previous commit has used up its trigger.
    c = {};
    c.previous_sample = 1, c.sample = 2, c.dram_start = 101, c.length = 400;
    c.voice_mode = show::VOICE_ONE_SHOT, c.trigger = show::TRIGGER_SAMPLE;
    card.position = k.position;
    fresh_.record();
    show::commit_pass();
    const V t = trace();
    const V head(t.begin(), t.begin() + 9);
    EXPECT_EQ(head, (V{"sel 0", "r16 8A", "r16 8B", "addr 0A " + hex5(101 + k.new_offset), "settle",
                       "addr 04 001F5", "addr 02 00065", "w8 00 00", "settle"}));
  }
}

// The old distance can lie beyond the end of the new sample. Here it is 200 bytes against a length
// of 60, so the address is held at 59 = 3Bh.
TEST_F(VoiceControl, SampleSwapToAShorterSampleStopsAtItsLastByte) {
  AddressAnsweringCard card;
  fresh_.machine().bus().attach(0x320, 8, &card);
  auto& c = channel(0);
  c.previous_sample = 2, c.sample = 1, c.dram_start = 0, c.length = 60;
  c.voice_mode = show::VOICE_LOOP, c.trigger = show::TRIGGER_SAMPLE;
  card.position = 101 + 1000 % 400;  // 200 bytes into sample 2
  show::commit_pass();
  EXPECT_EQ(only(trace(), "addr 0A").at(0), "addr 0A 0003B");  // 59: the last byte
}

// Sample number 0 means there is no old sample to measure from. The address registers are not
// read, and the voice goes to the new sample's first byte, 101 = 65h.
TEST_F(VoiceControl, SampleSwapWithNoPreviousSampleStartsAtTheBeginning) {
  auto& c = channel(0);
  c.previous_sample = 0, c.sample = 2, c.dram_start = 101, c.length = 400;
  c.trigger = show::TRIGGER_SAMPLE;
  show::commit_pass();
  const V t = trace();
  EXPECT_TRUE(only(t, "r16").empty());
  EXPECT_EQ(only(t, "addr 0A").at(0), "addr 0A 00065");
}

// Repeating the current sample number without a note must not disturb a sounding voice, yet a
// pending offset is still discarded. Both passes run into one recording, so the checks cover the
// fade as well as the commit.
TEST_F(VoiceControl, SameSampleWithoutANoteIsNeitherFadedNorMovedAndDropsTheOffset) {
  auto& c = channel(2);
  c.previous_sample = 1, c.sample = 1, c.volume = 20, c.volume_before = 20;
  // An offset is set on purpose: on its own it would cause a fade and a jump, as the next test
  // shows.
  c.sample_offset = 0x200, c.trigger = show::TRIGGER_SAMPLE;
  show::ramp_down_pass();
  show::commit_pass();
  const V t = trace();
  EXPECT_TRUE(only(t, "w8 0D 40").empty());
  EXPECT_TRUE(only(t, "addr").empty());
  EXPECT_EQ(c.sample_offset, 0);
}

// An offset alone moves the voice within its sample without stopping it. The fade comes first so
// that the jump happens at the volume floor, and the commit ramps back up afterwards. The target
// is again 101 + 100h = 165h.
TEST_F(VoiceControl, OffsetWithoutASampleNumberJumpsAfterAFade) {
  auto& c = channel(0);
  c.sample = 2, c.previous_sample = 2, c.dram_start = 101, c.length = 400, c.volume = 63;
  c.volume_before = 63, c.sample_offset = 0x100, c.trigger = show::TRIGGER_NONE;
  show::ramp_down_pass();
  EXPECT_EQ(only(trace(), "w8 0D 40").size(), 1u);
  fresh_.record();
  show::commit_pass();
  const V t = trace();
  const V head(t.begin(), t.begin() + 3);
  EXPECT_EQ(head, (V{"sel 0", "addr 0A 00165", "settle"}));
  // Up from the floor to the volume again.
  EXPECT_EQ(only(t, "w8 08").at(0), "w8 08 DF");
}

// Ramp bounds carry only the high byte of a level, with the lower bound in register 07 and the
// higher in 08 for either direction; 0D tells up (00) from down (40). When both levels share a
// high byte there is no range to ramp over, so the full 16-bit level is written instead.
TEST_F(VoiceControl, VolumeChangeRampsOrIsWrittenDirectly) {
  struct Case {
    uint8_t before, after;
    V writes;  // for voice 0, after its select, before the frequency
  };
  const Case cases[] = {
      {10, 40, {"w8 0D 03", "w8 07 BB", "w8 08 D5", "w8 0D 00"}},
      {40, 10, {"w8 0D 03", "w8 07 BB", "w8 08 D5", "w8 0D 40"}},
      {61, 62, {"w8 0D 03", "w8 07 DE", "w8 08 DF", "w8 0D 00"}},  // DE90h to DF30h
      {62, 63, {"w8 0D 03", "w16 09 DF80"}},                       // both DFh
      {0, 0, {"w8 0D 03", "w16 09 4E20"}},
  };
  for (const Case& k : cases) {
    auto& c = channel(0);
    c = {};
    c.volume_before = k.before, c.volume = k.after;
    fresh_.record();
    show::commit_pass();
    const V t = trace();
    // Skips the voice select and compares just as many writes as the case lists.
    const V writes(t.begin() + 1, t.begin() + 1 + static_cast<long>(k.writes.size()));
    EXPECT_EQ(writes, k.writes) << int{k.before} << " -> " << int{k.after};
  }
}

// The volume is the same before and after, so volume 30 is written directly as D0C0h and no ramp
// is started, even though the frequency is 0.
TEST_F(VoiceControl, FrequencyZeroIsWrittenAndTheVolumeLeftAsItIs) {
  auto& c = channel(0);
  c.frequency = 0, c.volume = 30, c.volume_before = 30;
  show::commit_pass();
  const V t = trace();
  const V head(t.begin(), t.begin() + 4);
  EXPECT_EQ(head, (V{"sel 0", "w8 0D 03", "w16 09 D0C0", "w16 01 0000"}));
}

TEST_F(VoiceControl, PassesTouchOnlyTheModulesChannels) {
  // Overrides the four channels of the loaded module. Each voice is selected twice because the
  // commit pass loops over the channels two times.
  player_state.channel_count = 6;
  show::commit_pass();
  EXPECT_EQ(only(trace(), "sel"), (V{"sel 0", "sel 1", "sel 2", "sel 3", "sel 4", "sel 5", "sel 0",
                                     "sel 1", "sel 2", "sel 3", "sel 4", "sel 5"}));
}

}  // namespace
}  // namespace music_test
