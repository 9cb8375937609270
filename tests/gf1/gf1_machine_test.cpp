// The card in the machine: which base port it answers at, how its audio leaves the machine,
// and that the same writes at the same times give the same samples.
#include <algorithm>
#include <map>

#include "tests/gf1/gf1_fixture.h"

namespace gf1_test {
namespace {

using namespace platform;

struct PortCase {
  uint16_t card_port;
  uint16_t program_port;
};

class BasePort : public ::testing::TestWithParam<PortCase> {};

// A program talking to the other base port reaches nothing and hears nothing.
TEST_P(BasePort, OnlyTheCardsOwnBasePortReachesIt) {
  const PortCase c = GetParam();
  Gf1Card card(c.card_port, c.program_port);
  card.power_up();
  card.load(0, std::vector<int8_t>(64, 80));
  card.start(0, {.start = 0, .loop_start = 0, .end = 32});
  card.run_to_sample(1000);
  const bool reached = c.card_port == c.program_port;
  gf1_select_voice(0);
  if (reached) {
    EXPECT_EQ(read_position(), 1000u * 512 % (32 * 512));
  } else {
    EXPECT_EQ(gf1_read16(gf1::read_of(gf1::kCurrentAddress)), 0xFFFF)
        << "nobody answers: the bus floats";
  }
  const AudioCollector& a = card.output();
  const bool any_sound =
      std::any_of(a.interleaved().begin(), a.interleaved().end(), [](int16_t s) { return s != 0; });
  EXPECT_EQ(any_sound, reached);
}

INSTANTIATE_TEST_SUITE_P(Gf1, BasePort,
                         ::testing::Values(PortCase{0x220, 0x220}, PortCase{0x220, 0x240},
                                           PortCase{0x240, 0x240}, PortCase{0x240, 0x220}));

// A short scripted piece: two voices, notes, ramps and pan changes at times that fall between
// sample ends, with `reads` extra settle reads after every write (each renders up to its own
// time, so the output is computed in many more pieces).
std::vector<int16_t> scripted_piece(int reads) {
  Gf1Card card;
  card.power_up();
  std::vector<int8_t> wave;
  for (int i = 0; i < 1000; ++i) wave.push_back(static_cast<int8_t>((i * 37) % 200 - 100));
  card.load(0x10000, wave);
  pc::Time t = 0;
  auto at = [&](pc::Time dt) {
    t += dt;
    card.machine().advance_to(t);
    for (int i = 0; i < reads; ++i) gf1_settle();
  };
  for (int note = 0; note < 40; ++note) {
    const auto v = static_cast<uint8_t>(note % 2);
    card.start(v, {.start = 0x10000 + 7u * note,
                   .loop_start = 0x10100,
                   .end = 0x10300,
                   .frequency = static_cast<uint16_t>(0x200 + 0x33 * note),
                   .volume = 0x4E20,
                   .pan = static_cast<uint8_t>(note % 16)});
    at(12'345'678'901);
    gf1_write8(gf1::kRampRate, static_cast<uint8_t>(0x3F + note));
    gf1_write8(gf1::kRampStart, 0x4E);
    gf1_write8(gf1::kRampEnd, static_cast<uint8_t>(0xC0 + note));
    gf1_write8(gf1::kRampControl, 0x00);
    at(98'765'432'109);
    gf1_write16(gf1::kFrequency, static_cast<uint16_t>(0x400 + 0x11 * note));
    at(50'000'000'001);
  }
  return card.output().interleaved();
}

TEST(Gf1Determinism, SameWritesAtSameTimesGiveTheSameSamples) {
  const std::vector<int16_t> first = scripted_piece(0);
  ASSERT_GT(first.size(), 200'000u);
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](int16_t s) { return s != 0; }));
  EXPECT_EQ(scripted_piece(0), first);
  EXPECT_EQ(scripted_piece(3), first) << "rendering in more pieces changes nothing";
}

TEST(Gf1Audio, HandedOverAtEveryRetraceAndAtTheEndAtTheCardsRate) {
  Gf1Card card;
  card.power_up();
  card.run_to_sample(30000);  // about a second
  EXPECT_GT(card.audio.blocks.size(), 55u) << "a block at every start of vertical retrace";
  EXPECT_LT(card.audio.frames(), 30000u);
  EXPECT_GT(card.audio.frames(), 30000u - 30870 / 50) << "at most one frame's worth waits";
  const AudioCollector& a = card.output();
  EXPECT_EQ(a.frames(), 30000u);
  for (double r : a.rates) EXPECT_EQ(r, 30870.0);
}

TEST(Gf1Audio, MutedCardAtPowerOnGivesSilenceAtItsRate) {
  Gf1Card card;
  card.machine().advance_to(pc::kPicosecondsPerSecond);
  const AudioCollector& a = card.output();
  EXPECT_EQ(a.frames(), 44100u);
  for (double r : a.rates) EXPECT_EQ(r, 44100.0);
  EXPECT_TRUE(std::all_of(a.interleaved().begin(), a.interleaved().end(),
                          [](int16_t s) { return s == 0; }));
}

TEST(Gf1Audio, WithoutACardTheMachineGivesSilenceAt44100) {
  Gf1Card card(0);
  EXPECT_EQ(card.machine().gf1(), nullptr);
  card.machine().advance_to(2 * pc::kPicosecondsPerSecond + 5);
  const AudioCollector& a = card.output();
  EXPECT_EQ(a.frames(), 88200u);
  for (double r : a.rates) EXPECT_EQ(r, 44100.0);
  EXPECT_TRUE(std::all_of(a.interleaved().begin(), a.interleaved().end(),
                          [](int16_t s) { return s == 0; }));
  EXPECT_EQ(port_in8(0x327), 0xFF) << "nothing at the card's ports";
}

// Changing the number of active voices changes the rate from that moment on.
TEST(Gf1Audio, ActiveVoicesSetTheRate) {
  Gf1Card card;
  card.power_up();                            // 20 voices from time 0
  card.run_to_sample(30870);                  // 1 s at 30 870 Hz
  gf1_write8(gf1::kActiveVoices, 0xC0 | 31);  // 32 voices: 19 293.75 Hz
  card.machine().advance_to(3 * pc::kPicosecondsPerSecond);
  gf1_write8(gf1::kActiveVoices, 0xC0 | 3);  // below 14 counts as 14: 44 100 Hz
  card.machine().advance_to(4 * pc::kPicosecondsPerSecond);
  const AudioCollector& a = card.output();
  std::map<double, size_t> per_rate;
  for (size_t i = 0; i < a.rates.size(); ++i) per_rate[a.rates[i]] += a.blocks[i];
  EXPECT_EQ(per_rate[30870.0], 30870u);
  EXPECT_EQ(per_rate[19293.75], 38587u);
  EXPECT_EQ(per_rate[44100.0], 44100u);
}

}  // namespace
}  // namespace gf1_test
