// The row and effect interpreter, tick by tick: each case plays rows on channel 0 at speed 6
// and follows one field of the channel's record after every tick.
#include <gtest/gtest.h>

#include "music/period_tables.h"
#include "music/player.h"
#include "music/player_records.h"
#include "music/voice_tables.h"
#include "tests/music/player_fixture.h"

namespace music_test {
namespace {

using show::channel_states;
using show::player_state;

enum class Field { kFrequency, kPeriod, kVolume, kTrigger, kOffset, kParam };

// The length of expected decides how many ticks run. It is six for each row unless the case
// changes the speed: SpeedF03MakesThisRowLast3Ticks covers two rows with six entries.
struct EffectCase {
  const char* name;
  std::vector<TestCell> rows;  // channel 0, from row 0 of the first pattern
  Field field;
  std::vector<int> expected;  // the field after each tick, six ticks a row
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EffectCase; without it a failing case is printed as raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr int NOTE = show::TRIGGER_NOTE;
constexpr int SAMPLE = show::TRIGGER_SAMPLE;

// Sample 1: 400 bytes, volume 40. Sample 2: finetune byte 18h, volume 64. Sample 3: volume 20.
ModuleBuilder effect_module(const std::vector<TestCell>& rows) {
  ModuleBuilder module;
  module.add_ramp_sample(200, 0, 40);
  // The byte 18h has a nonzero high nibble, so the cases with sample 2 also show that only the low
  // nibble, 8, picks the period row: 428 becomes 453 and 856 becomes 907.
  module.add_ramp_sample(200, 0, 64, 0, 1, 0x18);
  module.add_ramp_sample(200, 0, 20);
  module.set_song({0, 1}, 2);
  for (size_t r = 0; r < rows.size(); ++r) module.set_cell(0, static_cast<int>(r), 0, rows[r]);
  return module;
}

std::vector<int> repeat(int value, int times) {
  // Parentheses are needed: with braces this would be a list of the two values times and value.
  return std::vector<int>(times, value);
}
std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Runs while GoogleTest registers the parameterized tests, before any fixture is set up, so it may
// not rely on what PlayerTest prepares. A row is {sample, period, effect, parameter}.
std::vector<EffectCase> effect_cases() {
  // f reads FREQUENCY_TABLE while the list below is being built, so the table has to be filled
  // first.
  show::build_frequency_table();
  const auto f = [](uint16_t period) -> int { return show::FREQUENCY_TABLE[period]; };
  // Slides act on ticks 1 to 5 and clamp: 808 with effect 2, 20h, gives 840, then 872 cut to 856.
  // Arpeggio 37h goes round the note, 3 and 7 semitones up: 428, 360, 285; from 120, note 34, both
  // steps are held at note 35, period 113. Tone portamento 10h from 428 gives 412, then stops at
  // 404 instead of 396. Volume stays within 0 and 63; 31h adds 2 a tick with effect 5 but 3 with
  // effect A. An offset of 200h in a 400-byte sample becomes 399.
  return {
      {"ArpeggioWithANote",
       {{1, 428, 0x0, 0x37}},
       Field::kFrequency,
       {f(428), f(360), f(285), f(428), f(360), f(285)}},
      {"ArpeggioWithoutANoteKeepsTickZero",
       {{1, 428, 0x4, 0x48}, {0, 0, 0x0, 0x37}},
       Field::kFrequency,
       {f(428), f(422), f(417), f(414), f(413), f(414),  // vibrato
        f(414), f(360), f(285), f(428), f(360), f(285)}},
      {"ArpeggioCappedAtNote35",
       {{1, 120, 0x0, 0x37}},
       Field::kFrequency,
       {f(120), f(113), f(113), f(120), f(113), f(113)}},
      {"PortamentoUpStopsAtTheRowMinimum",
       {{1, 120, 0x1, 0x05}},
       Field::kPeriod,
       {120, 115, 113, 113, 113, 113}},
      {"PortamentoDownStopsAtTheRowMaximum",
       {{1, 808, 0x2, 0x20}},
       Field::kPeriod,
       {808, 840, 856, 856, 856, 856}},
      {"PortamentoDownOnFinetune8ReachesItsMaximum",
       {{2, 808, 0x2, 0x20}},
       Field::kPeriod,
       {856, 888, 907, 907, 907, 907}},
      {"TonePortamentoNeverPassesItsTarget",
       {{1, 428, 0, 0}, {0, 404, 0x3, 0x10}},
       Field::kPeriod,
       join({repeat(428, 6), {428, 412, 404, 404, 404, 404}})},
      {"TonePortamentoDownwardsAndSpeedZeroReusesTheLast",
       {{1, 404, 0, 0}, {0, 428, 0x3, 0x08}, {0, 0, 0x3, 0x00}},
       Field::kPeriod,
       join({repeat(404, 6), {404, 412, 420, 428, 428, 428}, repeat(428, 6)})},
      {"TonePortamentoSlidesOnAcrossRows",
       {{1, 428, 0, 0}, {0, 360, 0x3, 0x08}, {0, 0, 0x3, 0}},
       Field::kPeriod,
       join({repeat(428, 6), {428, 420, 412, 404, 396, 388}, {388, 380, 372, 364, 360, 360}})},
      {"TonePortamentoNoteDoesNotRestart",
       {{1, 428, 0, 0}, {1, 404, 0x3, 0x10}},
       Field::kTrigger,
       join({{NOTE}, repeat(0, 5), {SAMPLE}, repeat(0, 5)})},
      {"VibratoFirstTickUsesEntrySpeedAndLowersThePeriod",
       {{1, 428, 0x4, 0x48}},
       Field::kFrequency,
       {f(428), f(422), f(417), f(414), f(413), f(414)}},
      {"VibratoSecondHalfRaisesThePeriod",
       {{1, 428, 0x4, 0xF8}},
       Field::kFrequency,
       {f(428), f(413), f(425), f(443), f(434), f(414)}},
      {"VibratoRemembersEachNibble",
       {{1, 428, 0x4, 0x48}, {0, 0, 0x4, 0x03}, {0, 0, 0x4, 0x00}},
       Field::kParam,
       join({repeat(0x48, 6), repeat(0x43, 6), repeat(0x43, 6)})},
      {"NoteAfterVibratoPlaysAtItsOwnPitch",
       {{1, 428, 0x4, 0x48}, {0, 404, 0, 0}},
       Field::kFrequency,
       join({{f(428), f(422), f(417), f(414), f(413), f(414)}, repeat(f(404), 6)})},
      {"NoEffectAfterVibratoKeepsTheVibratoPitch",
       {{1, 428, 0x4, 0x48}, {0, 0, 0, 0}},
       Field::kFrequency,
       join({{f(428), f(422), f(417), f(414), f(413), f(414)}, repeat(f(414), 6)})},
      {"SetVolumeAfterVibratoRestoresThePitch",
       {{1, 428, 0x4, 0x48}, {0, 0, 0xC, 0x20}},
       Field::kFrequency,
       join({{f(428), f(422), f(417), f(414), f(413), f(414)}, repeat(f(428), 6)})},
      {"Effect5SlidesByXMinusY", {{3, 428, 0x5, 0x31}}, Field::kVolume, {20, 22, 24, 26, 28, 30}},
      {"Effect6SlidesByXMinusY", {{3, 428, 0x6, 0x0F}}, Field::kVolume, {20, 5, 0, 0, 0, 0}},
      {"EffectATakesXAlone", {{3, 428, 0xA, 0x31}}, Field::kVolume, {20, 23, 26, 29, 32, 35}},
      {"EffectATakesYWhenXIsZero", {{3, 428, 0xA, 0x05}}, Field::kVolume, {20, 15, 10, 5, 0, 0}},
      {"EffectAStopsAt63", {{1, 428, 0xA, 0xF0}}, Field::kVolume, {40, 55, 63, 63, 63, 63}},
      {"SetVolume64Gives63", {{1, 428, 0xC, 0x40}}, Field::kVolume, repeat(63, 6)},
      {"SampleVolume64Gives63", {{2, 428, 0, 0}}, Field::kVolume, repeat(63, 6)},
      {"SampleNumberWithoutANoteResetsTheVolume",
       {{1, 428, 0xC, 0x10}, {1, 0, 0, 0}},
       Field::kVolume,
       join({repeat(16, 6), repeat(40, 6)})},
      {"SampleOffset", {{1, 428, 0x9, 0x01}}, Field::kOffset, {256, 0, 0, 0, 0, 0}},
      {"SampleOffsetPastTheEndGivesTheLastByte",
       {{1, 428, 0x9, 0x02}},
       Field::kOffset,
       {399, 0, 0, 0, 0, 0}},
      {"SpeedF03MakesThisRowLast3Ticks",
       {{1, 428, 0xF, 0x03}, {0, 404, 0, 0}},
       Field::kFrequency,
       {f(428), f(428), f(428), f(404), f(404), f(404)}},
      {"SpeedF00ChangesNothing",
       {{1, 428, 0xF, 0x00}, {0, 404, 0, 0}},
       Field::kFrequency,
       join({repeat(f(428), 6), repeat(f(404), 6)})},
      {"RetriggerE93OnTick3Only", {{1, 428, 0xE, 0x93}}, Field::kTrigger, {NOTE, 0, 0, NOTE, 0, 0}},
      {"RetriggerE91OnEveryTick", {{1, 428, 0xE, 0x91}}, Field::kTrigger, repeat(NOTE, 6)},
      {"RetriggerE90Never", {{1, 428, 0xE, 0x90}}, Field::kTrigger, {NOTE, 0, 0, 0, 0, 0}},
      {"NoteCutEC2SetsFrequency0OnTick2",
       {{1, 428, 0xE, 0xC2}},
       Field::kFrequency,
       {f(428), f(428), 0, 0, 0, 0}},
      {"NoteCutLeavesTheVolume", {{1, 428, 0xE, 0xC2}}, Field::kVolume, repeat(40, 6)},
      {"NoteDelayED2StartsOnTick2", {{1, 428, 0xE, 0xD2}}, Field::kTrigger, {0, 0, NOTE, 0, 0, 0}},
      {"NoteDelayED2Pitch",
       {{1, 428, 0xE, 0xD2}},
       Field::kFrequency,
       {0, 0, f(428), f(428), f(428), f(428)}},
      {"NoteDelaySampleSetsTheVolumeOnTheRow",
       {{1, 428, 0xE, 0xD2}},
       Field::kVolume,
       repeat(40, 6)},
      {"NoteDelayED0PlaysOnTheRow", {{1, 428, 0xE, 0xD0}}, Field::kTrigger, {NOTE, 0, 0, 0, 0, 0}},
      {"NoteDelayED7NeverStarts", {{1, 428, 0xE, 0xD7}}, Field::kTrigger, repeat(0, 6)},
      {"FinePortamentoIsHeardOneRowLate",
       {{1, 428, 0, 0}, {0, 0, 0xE, 0x12}, {0, 0, 0xE, 0x12}, {0, 0, 0xE, 0x12}},
       Field::kFrequency,
       join({repeat(f(428), 6), repeat(f(428), 6), repeat(f(426), 6), repeat(f(424), 6)})},
      {"FinePortamentoDownStopsAtTheRowMaximum",
       {{1, 850, 0xE, 0x2F}},
       Field::kPeriod,
       repeat(856, 6)},
      {"FinePortamentoUpAfterACutGivesTheRowMinimum",
       {{1, 428, 0xE, 0xC1}, {0, 0, 0xE, 0x15}},
       Field::kPeriod,
       join({{428}, repeat(0, 5), repeat(113, 6)})},
      {"PeriodAbove856IsTheLowestNote", {{1, 900, 0, 0}}, Field::kPeriod, repeat(856, 6)},
      {"FinetuneByteAbove15UsesItsLowNibble", {{2, 428, 0, 0}}, Field::kPeriod, repeat(453, 6)},
      {"PeriodBetweenNotesTakesTheNoteNotBelowIt",
       {{1, 430, 0, 0}},
       Field::kPeriod,
       repeat(453, 6)},
  };
}

class Effects : public PlayerTest, public ::testing::WithParamInterface<EffectCase> {};

int field_of(const show::ChannelState& c, Field field) {
  switch (field) {
    case Field::kFrequency:
      return c.frequency;
    case Field::kPeriod:
      return c.period;
    case Field::kVolume:
      return c.volume;
    case Field::kTrigger:
      return c.trigger;
    case Field::kOffset:
      return c.sample_offset;
    case Field::kParam:
      return c.param;
  }
  return -1;
}

TEST_P(Effects, FieldTickByTick) {
  const EffectCase& k = GetParam();
  load(effect_module(k.rows));
  std::vector<int> seen;
  for (size_t t = 0; t < k.expected.size(); ++t) {
    tick();
    seen.push_back(field_of(channel_states[0], k.field));
    // Done after the reading, so that the next kTrigger entry shows what the next tick sets and
    // not a leftover.
    clear_triggers();
  }
  EXPECT_EQ(seen, k.expected);
}

// The case name becomes part of the test name, so it has to be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Effects, ::testing::ValuesIn(effect_cases()),
                         [](const auto& test) { return std::string(test.param.name); });

class Interpreter : public PlayerTest {};

TEST_F(Interpreter, FirstRowTickLoadsOrderPositionZeroAtRowZero) {
  ModuleBuilder module;
  module.add_ramp_sample(4, 0);
  module.set_song({3, 0}, 2);
  load(module);
  tick();
  EXPECT_EQ(player_state.order_position, 1);
  EXPECT_EQ(player_state.row, 1);
  EXPECT_EQ(player_state.tick_countdown, 6);
  // 1084 bytes of header, three whole patterns of 1024 bytes, and one row of four 4-byte cells
  // already read.
  EXPECT_EQ(player_state.row_cursor, 1084u + 3u * 1024u + 16u);
}

// The jump gives the position and the break the row, though they stand in different channels: play
// goes on in position 2 at row 12.
TEST_F(Interpreter, PositionJumpAndPatternBreakInOneRowCombine) {
  ModuleBuilder module;
  module.set_song({0, 1, 2, 3}, 4);
  module.set_cell(0, 0, 0, {0, 0, 0xB, 0x02});
  module.set_cell(0, 0, 1, {0, 0, 0xD, 0x12});
  module.set_cell(2, 12, 2, {0, 500, 0, 0});  // a marker on the row the break names
  load(module);
  // Six ticks finish row 0 and the seventh reads the target row, after which position and row are
  // one further, 3 and 13.
  for (int t = 0; t < 7; ++t) tick();
  EXPECT_EQ(player_state.order_position, 3);
  EXPECT_EQ(player_state.row, 13);
  // 500 lies between the notes 508 and 480 and takes the one not below it. The value shows that
  // row 12 of pattern 2 was really read.
  EXPECT_EQ(channel_states[2].note_period, 508);
}

TEST_F(Interpreter, PatternBreakRows) {
  // The parameter is read as tens and units without a check on the digits, then held at 63: 1Ah is
  // 10 + 10 = 20, 5Eh is 50 + 14 = 64 and so 63.
  const std::pair<uint8_t, uint16_t> cases[] = {{0x32, 32}, {0x70, 63}, {0x1A, 20}, {0x64, 63},
                                                {0x5E, 63}, {0x5F, 63}, {0x00, 0}};
  for (auto [param, row] : cases) {
    ModuleBuilder module;
    module.set_song({0, 1}, 2);
    module.set_cell(0, 0, 3, {0, 0, 0xD, param});
    load(module);
    tick();
    EXPECT_EQ(player_state.break_row, row) << std::hex << int{param};
    // The break waits until the row's six ticks are over. For row 63 the counter then reads 64,
    // and the position has moved on from 1 to 2.
    for (int t = 0; t < 6; ++t) tick();
    EXPECT_EQ(player_state.row, row + 1) << std::hex << int{param};
    EXPECT_EQ(player_state.order_position, 2);
  }
}

// Channels take effect in order, so F02 on channel 3 overrides F04 on channel 0. The countdown is
// already 2, so the new speed holds for the row that sets it.
TEST_F(Interpreter, GlobalEffectsOfTheLastChannelStand) {
  ModuleBuilder module;
  module.set_song({0, 1}, 2);
  module.set_cell(0, 0, 0, {0, 0, 0xF, 0x04});
  module.set_cell(0, 0, 3, {0, 0, 0xF, 0x02});
  load(module);
  tick();
  EXPECT_EQ(player_state.speed, 2);
  EXPECT_EQ(player_state.tick_countdown, 2);
}

TEST_F(Interpreter, TempoParametersSetTheTickRate) {
  // From 32 up, the parameter of F is a tempo and gives 2/5 of itself as ticks a second, rounded
  // down: 33 gives 13.2 and so 13, 255 gives 102.
  const std::pair<uint8_t, uint16_t> cases[] = {{32, 12},  {33, 13},  {34, 13},  {125, 50},
                                                {127, 50}, {128, 51}, {255, 102}};
  for (auto [param, ticks_per_second] : cases) {
    ModuleBuilder module;
    module.set_cell(0, 0, 0, {0, 0, 0xF, param});
    load(module);
    tick();
    // tempo_step is ticks per thousandth of a second as a 32-bit fraction; 50 gives 214748364. The
    // shift needs 64 bits, since 50 << 32 does not fit in 32.
    const auto expected = static_cast<uint32_t>((uint64_t{ticks_per_second} << 32) / 1000);
    EXPECT_EQ(player_state.tempo_step, expected) << int{param};
    EXPECT_EQ(player_state.speed, 6);
  }
}

TEST_F(Interpreter, SongEndsAtItsLengthAndGoesOnAtTheRestartPosition) {
  // 119 is used as it is, though it lies past the song length of 2; 120 and 127 go back to 0.
  const std::pair<uint8_t, uint16_t> cases[] = {{1, 1}, {119, 119}, {120, 0}, {127, 0}};
  for (auto [restart, continues_at] : cases) {
    ModuleBuilder module;
    module.set_song({0, 0}, 2, restart);
    module.set_order_entry(119, 0);
    load(module);
    // Two patterns of 64 rows, then the first row of the third.
    for (int t = 0; t < 2 * 64 * 6 + 1; ++t) tick();
    // One more, because reading the row has already moved the position on; 119 ends as 120.
    EXPECT_EQ(player_state.order_position, continues_at + 1) << int{restart};
    EXPECT_EQ(player_state.row, 1);
  }
}

TEST_F(Interpreter, FifteenSampleModuleReadsItsPatternsFromByte600) {
  ModuleBuilder module("", 4);
  module.add_ramp_sample(4, 0, 30);
  module.set_song({1, 0}, 2);
  module.set_cell(1, 0, 2, {1, 404, 0, 0});
  load(module);
  tick();
  // The 15-sample header lacks 16 sample records of 30 bytes and the 4-byte signature: 1084 - 480
  // - 4 = 600. Order position 0 names pattern 1, hence the 1024.
  EXPECT_EQ(player_state.row_cursor, 600u + 1024u + 16u);
  EXPECT_EQ(channel_states[2].period, 404);
  EXPECT_EQ(channel_states[2].volume, 30);
}

TEST_F(Interpreter, PatternPastTheImageReadsAsEmptyRows) {
  ModuleBuilder module;
  module.add_ramp_sample(4, 0);
  module.set_song({0}, 1);
  module.set_cell(0, 0, 0, {1, 428, 0, 0});
  load(module);
  // Changed after the load, which fills the order table from the image. Pattern 200 would begin at
  // 1084 + 200 * 1024 = 205884.
  player_state.order_table[0] = 200;  // far past the image's end
  for (int t = 0; t < 12; ++t) tick();
  EXPECT_EQ(channel_states[0].period, 0);
  EXPECT_EQ(channel_states[0].sample, 0);
}

// The index is the highest note whose period is not below the given one: 809 is above note 1 (808)
// and belongs to note 0 (856). Below 113 it stays at 35.
TEST_F(Interpreter, NoteIndexCoversEveryPeriodUpTo856) {
  EXPECT_EQ(show::NOTE_INDEX[856], 0);
  EXPECT_EQ(show::NOTE_INDEX[809], 0);
  EXPECT_EQ(show::NOTE_INDEX[808], 1);
  EXPECT_EQ(show::NOTE_INDEX[763], 1);
  EXPECT_EQ(show::NOTE_INDEX[120], 34);
  EXPECT_EQ(show::NOTE_INDEX[114], 34);
  EXPECT_EQ(show::NOTE_INDEX[113], 35);
  EXPECT_EQ(show::NOTE_INDEX[0], 35);
  for (int n = 0; n < 36; ++n) EXPECT_EQ(show::NOTE_INDEX[show::PERIOD_TABLE[0][n]], n);
}

}  // namespace
}  // namespace music_test
