// The card's synthesis as a program hears it: pitch, loop and one-shot ends, interpolation,
// volume ramps, pan, mute and reading the position, all through the GF1 register operations.
#include <cmath>
#include <numbers>

#include "tests/gf1/gf1_fixture.h"

namespace gf1_test {
namespace {

using namespace platform;

// `periods` periods of a sine of `period` bytes and amplitude `amplitude`, followed by its
// first byte again (so that interpolation at the loop end reads the loop's start).
std::vector<int8_t> sine(int period, int periods, double amplitude) {
  std::vector<int8_t> s;
  for (int i = 0; i <= period * periods; ++i) {
    // Rounding to the nearest integer, not cutting towards zero, keeps the two half waves alike.
    // The amplitude has to stay within 127, or the cast to int8_t no longer holds the value; the
    // tests use 90 and 100.
    s.push_back(static_cast<int8_t>(
        std::lround(amplitude * std::sin(2 * std::numbers::pi * (i % period) / period))));
  }
  return s;
}

// The 16-bit output expected for one sample byte: byte 64 with both gains at 1 gives 16384.
// Nothing is rounded or clamped here, so the tests compare with a tolerance of 1 and must choose
// levels that fit into 16 bits.
double level(int byte, uint16_t volume, double pan_gain) {
  return byte * 256.0 * volume_gain(volume) * pan_gain;
}

// Frequency of a tone from its rising zero crossings, interpolated between samples.
double measured_hz(const AudioCollector& a, size_t from, size_t to, double rate) {
  // A negative `first` means that no crossing has been seen yet; a real crossing time is never
  // negative.
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) {
    const int y0 = a.left(i - 1), y1 = a.left(i);
    // The strict test on y0 and the loose one on y1 count a sample of exactly 0 once and keep y1 -
    // y0 above zero for the division. With -30 at sample 4 and 10 at sample 5 the crossing lies at
    // 4 + 30/40 = 4.75.
    if (y0 < 0 && y1 >= 0) {
      const double t = static_cast<double>(i - 1) + static_cast<double>(-y0) / (y1 - y0);
      if (first < 0) first = t;
      last = t;
      ++crossings;
    }
  }
  // N crossings enclose N - 1 whole cycles. The range must hold at least two crossings: with one,
  // this divides zero by zero.
  return (crossings - 1) / (last - first) * rate;
}

struct PitchCase {
  uint16_t frequency;
  int period;  // bytes per cycle of the sample
};

class Pitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(Pitch, LoopingSampleSoundsAtFrequencyControlTimesRateOver1024) {
  const PitchCase c = GetParam();
  Gf1Card card;
  card.power_up();
  const int periods = 8;
  card.load(0x1000, sine(c.period, periods, 100));
  // The end is the address of the closing copy of the first byte. For a period of 32 it is 0x1000
  // + 256 = 0x1100.
  const uint32_t end = 0x1000 + static_cast<uint32_t>(c.period * periods);
  card.start(0, {.start = 0x1000, .loop_start = 0x1000, .end = end, .frequency = c.frequency});
  card.run_to_sample(30870);
  const AudioCollector& a = card.output();
  ASSERT_EQ(a.frames(), 30870u);
  // A frequency control of 0x400 is 1024/1024, one byte per output sample: 30870 bytes a second,
  // and with 32 bytes per cycle a tone of about 964.69 Hz. The tolerance below is relative, about
  // 0.19 Hz for that case.
  const double bytes_per_second = c.frequency * 30870.0 / 1024.0;
  EXPECT_NEAR(measured_hz(a, 0, a.frames(), 30870.0), bytes_per_second / c.period,
              bytes_per_second / c.period * 2e-4);
}

INSTANTIATE_TEST_SUITE_P(Gf1, Pitch,
                         ::testing::Values(PitchCase{0x0400, 32}, PitchCase{0x0800, 32},
                                           PitchCase{0x0156, 16}, PitchCase{0x0A3C, 64},
                                           PitchCase{0x0114, 20}));

TEST(Gf1Loop, ReturnsToTheLoopStartAtTheLoopEnd) {
  Gf1Card card;
  card.power_up();
  std::vector<int8_t> bytes;
  // Each of the 100 bytes has a value of its own, so a position that is off by one byte shows in
  // the output.
  for (int i = 0; i < 100; ++i) bytes.push_back(static_cast<int8_t>(i - 50));
  bytes.push_back(bytes[40]);
  card.load(0x400, bytes);
  card.start(0, {.start = 0x400, .loop_start = 0x400 + 40, .end = 0x400 + 100});
  card.run_to_sample(400);
  const AudioCollector& a = card.output();
  for (size_t k = 0; k < 400; ++k) {
    // The first pass plays bytes 0 to 99, then the 60 bytes from 40 on repeat: sample 100 takes
    // byte 40, sample 159 byte 99 and sample 160 byte 40 again.
    const size_t index = k < 100 ? k : 40 + (k - 100) % 60;
    ASSERT_NEAR(a.left(k), level(bytes[index], kFullVolume, 1.0), 1.0) << "sample " << k;
    ASSERT_EQ(a.right(k), 0) << "pan 0 is hard left";
  }
}

TEST(Gf1Loop, InterpolatesLinearlyBetweenNeighbouringBytes) {
  Gf1Card card;
  card.power_up();
  card.load(0x800, {0, 100, -100, 0, 0});
  // Half a byte per sample: every second output sample lies halfway between two bytes.
  card.start(0, {.start = 0x800, .loop_start = 0x800, .end = 0x800 + 4, .frequency = 0x200});
  card.run_to_sample(8);
  const AudioCollector& a = card.output();
  // Sample 1 lies between 0 and 100 and gives 50, sample 3 between 100 and -100 gives 0, sample 5
  // between -100 and 0 gives -50. Eight samples reach byte 3.5, short of the end at 4, so the loop
  // plays no part.
  const int expected[] = {0, 50, 100, 0, -100, -50, 0, 0};
  for (size_t k = 0; k < 8; ++k) {
    EXPECT_NEAR(a.left(k), level(expected[k], kFullVolume, 1.0), 1.0) << "sample " << k;
  }
}

struct OneShotCase {
  int8_t last_byte;  // the sample's last byte, repeated after it
};

class OneShot : public ::testing::TestWithParam<OneShotCase> {};

// At its end the chip stops the voice and holds the position there; the stopped voice goes on
// sounding the byte it stands on, which is why samples end in zero bytes.
TEST_P(OneShot, StopsAtItsEndAndHoldsItsLastByte) {
  const int8_t last = GetParam().last_byte;
  Gf1Card card;
  card.power_up();
  std::vector<int8_t> bytes = sine(30, 10, 90);
  // sine() returned 301 bytes; cutting its closing copy leaves room for `last` at index 300, the
  // end address itself. With indices 296 to 299 also set to `last`, interpolation around the end
  // sees a single value.
  bytes.resize(300);
  for (int i = 296; i < 300; ++i) bytes[static_cast<size_t>(i)] = last;
  bytes.push_back(last);
  card.load(0x3000, bytes);
  card.start(0,
             {.start = 0x3000, .loop_start = 0x3000, .end = 0x3000 + 300, .mode = VOICE_ONE_SHOT});
  // At one byte per sample the position reaches the end after exactly 300 samples, so 299 and 300
  // are the two sides of the stop.
  card.run_to_sample(299);
  gf1_select_voice(0);
  EXPECT_EQ(gf1_read8(gf1::read_of(gf1::kVoiceControl)) & gf1::kVoiceStopped, 0)
      << "still playing before its last byte";
  card.run_to_sample(300);
  EXPECT_EQ(gf1_read8(gf1::read_of(gf1::kVoiceControl)) & gf1::kVoiceStopped, 1)
      << "stopped by the chip at its end";
  // Positions are read in 1/512 of a byte, so a byte address is shifted up by nine bits to
  // compare.
  EXPECT_EQ(read_position(), (0x3000u + 300) << 9);
  card.run_to_sample(3000);
  EXPECT_EQ(read_position(), (0x3000u + 300) << 9) << "position stays at the end";
  const AudioCollector& a = card.output();
  // Byte 100 stands at a third of a cycle, about 78, so a nonzero sample shows that the voice did
  // sound before its end. Without this check the case with last byte 0 could pass on a card that
  // is silent throughout.
  EXPECT_NE(a.left(100), 0);
  for (size_t k = 300; k < 3000; ++k) {
    ASSERT_NEAR(a.left(k), level(last, kFullVolume, 1.0), 1.0) << "sample " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Gf1, OneShot, ::testing::Values(OneShotCase{0}, OneShotCase{77}));

struct RampCase {
  uint16_t volume;  // before the ramp
  uint8_t ramp_start, ramp_end, control, rate;
  uint16_t final_volume;
  int64_t samples;  // as the gf1 facts give it, for the first two
};

class Ramp : public ::testing::TestWithParam<RampCase> {};

// Every 8^R output samples the volume moves by I towards its bound and stops exactly there.
TEST_P(Ramp, TakesTheSamplesTheRampEngineImplies) {
  const RampCase c = GetParam();
  // The shift drops the low four bits, so volumes are counted in the units of the step: 0x4E20
  // becomes 0x4E2 and 0xDF00 becomes 0xDF0.
  const int from = c.volume >> 4, to = c.final_volume >> 4, inc = c.rate & 0x3F;
  // The division rounds up because a last, shorter step still takes its full time. From 0x4E2 to
  // 0xDF0 is 2318, and 2318 / 63 = 36.8 gives 37 steps. With rate 0x7F, R is 1 and each step lasts
  // 8 samples, so 296 samples.
  const int64_t implied = (std::abs(to - from) + inc - 1) / inc * (int64_t{1} << 3 * (c.rate >> 6));
  EXPECT_EQ(implied, c.samples);

  Gf1Card card;
  card.power_up();
  // A constant wave makes the volume the sole cause of change in the output, which the comparisons
  // of neighbouring samples below rely on.
  card.load(0, std::vector<int8_t>(64, 100));
  card.start(0, {.start = 0, .loop_start = 0, .end = 32, .volume = c.volume});
  gf1_write8(gf1::kRampRate, c.rate);
  card.run_to_sample(100);
  gf1_select_voice(0);
  gf1_write8(gf1::kRampStart, c.ramp_start);
  gf1_write8(gf1::kRampEnd, c.ramp_end);
  gf1_write8(gf1::kRampControl, c.control);
  // The ramp starts at sample 100. In the first case the checks at 136 and 137 enclose its end, so
  // a ramp one sample too short or too long fails.
  card.run_to_sample(100 + implied - 1);
  EXPECT_EQ(gf1_read8(gf1::read_of(gf1::kRampControl)) & gf1::kRampStopped, 0)
      << "one sample before the end the ramp still runs";
  EXPECT_NE(gf1_read16(gf1::read_of(gf1::kCurrentVolume)), c.final_volume);
  card.run_to_sample(100 + implied);
  EXPECT_EQ(gf1_read8(gf1::read_of(gf1::kRampControl)) & gf1::kRampStopped, 1)
      << "stopped at the bound";
  EXPECT_EQ(gf1_read16(gf1::read_of(gf1::kCurrentVolume)), c.final_volume);
  // Running on for 100 samples shows that the volume holds, and renders sample 150 + implied,
  // which is compared below.
  card.run_to_sample(200 + implied);
  EXPECT_EQ(gf1_read16(gf1::read_of(gf1::kCurrentVolume)), c.final_volume);

  const AudioCollector& a = card.output();
  EXPECT_NEAR(a.left(99), level(100, c.volume, 1.0), 1.0);
  EXPECT_NEAR(a.left(static_cast<size_t>(150 + implied)), level(100, c.final_volume, 1.0), 1.0);
  // Equal neighbours are allowed: with R above 0 the volume stands still between steps, for 8
  // samples at rate 0x7F and 64 at 0x81.
  for (int64_t k = 101; k < 100 + implied; ++k) {
    const auto i = static_cast<size_t>(k);
    if (c.control & 0x40) {
      ASSERT_LE(a.left(i), a.left(i - 1)) << "sample " << k;
    } else {
      ASSERT_GE(a.left(i), a.left(i - 1)) << "sample " << k;
    }
  }
}

// The cases cover both directions and R of 0, 1 and 2. The last one needs 1536 / 5 = 307.2 steps,
// hence 308.
INSTANTIATE_TEST_SUITE_P(
    Gf1, Ramp,
    ::testing::Values(RampCase{0x4E20, 0x4E, 0xDF, 0x00, 0x3F, 0xDF00, 37},  // floor up to DF
                      RampCase{0xDF80, 0x4E, 0xDF, 0x40, 0x3F, 0x4E00, 37},  // down to floor
                      RampCase{0x4E20, 0x4E, 0xDF, 0x00, 0x7F, 0xDF00, 37 * 8},
                      RampCase{0xC000, 0x4E, 0xD0, 0x00, 0x81, 0xD000, 256 * 64},
                      RampCase{0xE000, 0x80, 0xF0, 0x40, 0x05, 0x8000, 308}));

TEST(Gf1Ramp, StartedBeyondItsBoundStopsAtOnceAtTheBound) {
  Gf1Card card;
  card.power_up();
  card.start(0, {.end = 16, .volume = 0xE000});
  gf1_write8(gf1::kRampRate, 0x3F);
  gf1_write8(gf1::kRampStart, 0x40);
  gf1_write8(gf1::kRampEnd, 0xC0);
  gf1_write8(gf1::kRampControl, 0x00);  // up, towards C00h, from E00h
  // No samples are run between the control write and these reads, so the stop and the jump to the
  // bound may not wait for a later ramp step.
  EXPECT_EQ(gf1_read8(gf1::read_of(gf1::kRampControl)) & gf1::kRampStopped, 1);
  EXPECT_EQ(gf1_read16(gf1::read_of(gf1::kCurrentVolume)), 0xC000);
}

TEST(Gf1Pan, FarSidesAtZeroAndFifteenNearTheMiddleAtSixAndNine) {
  for (uint8_t pan : {uint8_t{0}, uint8_t{6}, uint8_t{9}, uint8_t{15}}) {
    SCOPED_TRACE(static_cast<int>(pan));
    Gf1Card card;
    card.power_up();
    card.load(0, std::vector<int8_t>(64, 64));
    card.start(0, {.start = 0, .loop_start = 0, .end = 32, .pan = pan});
    card.run_to_sample(10);
    const AudioCollector& a = card.output();
    // The squares of the two gains add up to 1, so the total power is the same at each pan. Pan 6
    // gives about 0.775 left and 0.632 right.
    EXPECT_NEAR(a.left(5), level(64, kFullVolume, std::sqrt((15 - pan) / 15.0)), 1.0);
    EXPECT_NEAR(a.right(5), level(64, kFullVolume, std::sqrt(pan / 15.0)), 1.0);
    if (pan == 0) {
      EXPECT_EQ(a.right(5), 0);
    }
    if (pan == 15) {
      EXPECT_EQ(a.left(5), 0);
    }
    if (pan == 6 || pan == 9) {
      // For pan 6 the gains differ by 0.142, under a third of 0.775; for pan 9 the same difference
      // is under a third of 0.632.
      EXPECT_LT(std::abs(a.left(5) - a.right(5)), a.left(5) / 3);
      EXPECT_EQ(a.left(5) > a.right(5), pan == 6);
    }
  }
}

TEST(Gf1Mix, VoicesSumAndSaturateToSixteenBits) {
  Gf1Card card;
  card.power_up();
  card.load(0, std::vector<int8_t>(64, 100));
  card.load(0x100, std::vector<int8_t>(64, -128));
  // Before the volume gain the left side adds up to 3 x 100 x 256 = 76800 and the right to 3 x
  // -128 x 256 = -98304. Both leave the 16-bit range and must be clamped, not wrapped. The two
  // groups sit on opposite sides so that they don't cancel out.
  for (uint8_t v = 0; v < 3; ++v) card.start(v, {.start = 0, .loop_start = 0, .end = 32});
  for (uint8_t v = 3; v < 6; ++v) {
    card.start(v, {.start = 0x100, .loop_start = 0x100, .end = 0x120, .pan = 15});
  }
  card.run_to_sample(4);
  const AudioCollector& a = card.output();
  EXPECT_EQ(a.left(2), 32767);
  EXPECT_EQ(a.right(2), -32768);
}

// Muting is a mixer switch: the output is silent but the voices run on.
TEST(Gf1Mix, MixControlMuteSilencesWhileTheVoiceRunsOn) {
  Gf1Card card;
  card.power_up();
  std::vector<int8_t> bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<int8_t>(i - 128));
  bytes.push_back(-128);
  card.load(0, bytes);
  // Pan 7 puts sound on both sides, so the silence checked below means something for left and
  // right alike.
  card.start(0, {.start = 0, .loop_start = 0, .end = 256, .pan = 7});
  card.run_to_sample(100);
  // The values 3 and 1 differ in bit 1, which mutes while it is set.
  gf1_mix_control(3);
  card.run_to_sample(200);
  gf1_mix_control(1);
  card.run_to_sample(300);
  const AudioCollector& a = card.output();
  ASSERT_EQ(a.frames(), 300u);
  for (size_t k = 100; k < 200; ++k) {
    ASSERT_EQ(a.left(k), 0) << k;
    ASSERT_EQ(a.right(k), 0) << k;
  }
  EXPECT_NE(a.left(99), 0);
  // Sample 250 must play byte 250, value 122. A voice that had paused during the 100 muted samples
  // would be at byte 150, value 22.
  EXPECT_NEAR(a.left(250), level(250 - 128, kFullVolume, std::sqrt(8 / 15.0)), 1.0);
}

// Reset register 4Ch: bit 0 runs the chip (0 freezes it), bit 1 enables the DAC.
TEST(Gf1Mix, ResetFreezesAndTheDacBitSilences) {
  Gf1Card card;
  card.power_up();
  card.load(0, std::vector<int8_t>(1024, 50));
  card.start(0, {.start = 0, .loop_start = 0, .end = 0x10000});
  card.run_to_sample(100);
  gf1_write8(gf1::kReset, 1);  // running, DAC off
  card.run_to_sample(200);
  gf1_select_voice(0);
  EXPECT_EQ(read_position(), 200u << 9);
  gf1_write8(gf1::kReset, 0);  // held in reset
  card.run_to_sample(300);
  EXPECT_EQ(read_position(), 200u << 9) << "frozen";
  gf1_write8(gf1::kReset, 7);
  card.run_to_sample(400);
  // 100 of the 400 samples passed in reset, so the voice goes on from 200 and stands at 300.
  EXPECT_EQ(read_position(), 300u << 9);
  const AudioCollector& a = card.output();
  EXPECT_NE(a.left(50), 0);
  for (size_t k = 100; k < 300; ++k) ASSERT_EQ(a.left(k), 0) << k;
  EXPECT_EQ(a.left(350), a.left(50));
}

TEST(Gf1Position, ReadMidNoteMatchesTheElapsedSamples) {
  Gf1Card card;
  card.power_up();
  const uint16_t fc = 0x0556;  // 683/512 bytes a sample
  card.start(3, {.start = 0x2000, .loop_start = 0x2000, .end = 0x40000, .frequency = fc});
  for (int64_t k : {1, 1000, 1001, 12345}) {
    card.run_to_sample(k);
    gf1_select_voice(3);
    // Frequency counts in 1/1024 of a byte and position in 1/512, hence the shift by one. After
    // 1000 samples the voice has moved 683000 units, or 1333 bytes and 504/512. The largest k
    // stays far below the end, so no loop disturbs the sum.
    EXPECT_EQ(read_position(), (0x2000u << 9) + static_cast<uint32_t>(k) * (fc >> 1)) << k;
  }
  // Between two sample ends the position is the one after the last whole sample.
  card.machine().advance_to(kSample.after(12346) - 1);
  // One time unit before sample 12346 ends, 12345 steps have been made.
  EXPECT_EQ(read_position(), (0x2000u << 9) + 12345u * (fc >> 1));
}

TEST(Gf1Registers, AddressesAndVolumeReadBackAsWritten) {
  Gf1Card card;
  card.power_up();
  gf1_select_voice(31);
  gf1_write_address(gf1::kCurrentAddress, 0xABCDE);
  // The address is split over two registers: the upper 13 bits read as 0x1579, and the lower
  // seven, 0x5E, stand at the top of the low register as 0xBC00.
  EXPECT_EQ(gf1_read16(gf1::read_of(gf1::kCurrentAddress)), 0xABCDE >> 7);
  EXPECT_EQ(gf1_read16(gf1::read_of(gf1::kCurrentAddressLow)), (0xABCDE & 0x7F) << 9);
  gf1_write16(gf1::kLoopStartLow, 0xFFFF);  // start and end keep only four fraction bits
  // 0xFFE0 keeps eleven bits: seven of the address and four of the fraction.
  EXPECT_EQ(gf1_read16(gf1::read_of(gf1::kLoopStartLow)), 0xFFE0);
  gf1_write16(gf1::kCurrentVolume, 0xDF80);
  EXPECT_EQ(gf1_read16(gf1::read_of(gf1::kCurrentVolume)), 0xDF80);
  gf1_write8(gf1::kPan, 9);
  EXPECT_EQ(gf1_read8(gf1::read_of(gf1::kPan)), 9);
  // 0xD3 is 0xC0 | 19: the register holds the number of active voices less one, here 20.
  EXPECT_EQ(gf1_read8(gf1::read_of(gf1::kActiveVoices)), 0xD3);
  EXPECT_EQ(gf1_read8(gf1::kInterruptSource), 0xE0 | 31);
  EXPECT_EQ(gf1_read8(gf1::kDmaControl), 0);
  EXPECT_EQ(gf1_read8(gf1::kSamplingControl), 0);
  EXPECT_EQ(port_in8(0x226), 0) << "IRQ status";
}

TEST(Gf1Registers, DramTakesBytesAtTheTwentyBitAddress) {
  Gf1Card card;
  pc::Gf1& gf1 = *card.machine().gf1();
  gf1_poke(0x12345, 0xA5);
  gf1_poke(0xFFFFF, 0x5A);
  // This address shares its low 16 bits with 0x12345. If the high part were ignored, 0x11 would
  // overwrite the 0xA5 checked below.
  gf1_poke(0x02345, 0x11);
  EXPECT_EQ(gf1.dram(0x12345), 0xA5);
  EXPECT_EQ(gf1.dram(0xFFFFF), 0x5A);
  EXPECT_EQ(gf1.dram(0x02345), 0x11);
  gf1_write16(gf1::kDramAddressLow, 0x2345);
  gf1_write8(gf1::kDramAddressHigh, 0x01);
  EXPECT_EQ(port_in8(0x327), 0xA5);
}

}  // namespace
}  // namespace gf1_test
