// The palette fader: the DAC sequence of a fade, what it leaves behind, exact end values.
#include <gtest/gtest.h>

#include "hw/vga_registers.h"
#include "scenes/pictures/palette_fader.h"
#include "tests/pictures/dac_log.h"
#include "tests/support/fresh_machine.h"

namespace {

using pictures_test::dac_writes;

// A palette that uses the whole range of components: 0, 1, 63 and everything between.
show::Palette ramp_palette() {
  show::Palette p{};
  // The modulus keeps each component within six bits, and neighbours differ: component 100 is (700
  // + 33) % 64 = 29. The three assignments after the loop pin the edge values 0, 1 and 63 whatever
  // the formula gives.
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>((i * 7 + i / 3) % 64);
  p[0] = 0;
  p[1] = 1;
  p[2] = 63;
  return p;
}

TEST(PaletteFader, FadeInFromBlackWritesFloorOfKTimesTargetOver256) {
  testing_support::FreshMachine fresh;
  platform::set_video_mode(0x13);
  show::PaletteFader fader;
  fader.target = ramp_palette();
  // Recording starts after the mode set, so the log holds the fade's own traffic.
  fresh.record();
  const uint64_t before = fresh.machine().frame_count();
  show::fade_palette(fader);
  EXPECT_EQ(fresh.machine().frame_count() - before, 256u);

  const auto writes = dac_writes(fresh.log());
  ASSERT_EQ(writes.size(), 256u);
  for (size_t k = 0; k < writes.size(); ++k) {
    ASSERT_EQ(writes[k].components, 768u);
    for (size_t i = 0; i < 768; ++i) {
      // Frame k shows k steps, so the first frame is black and the last, k = 255, stops short of
      // the target: 255 * 63 / 256 is 62.
      ASSERT_EQ(writes[k].palette[i], (k * fader.target[i]) / 256)
          << "frame " << k << " comp " << i;
    }
  }
  // Steps are in 1/256 of a DAC unit per frame. Over 256 frames the factor cancels, and from black
  // each step equals its target.
  for (size_t i = 0; i < 768; ++i) EXPECT_EQ(fader.steps[i], fader.target[i]) << i;
  EXPECT_EQ(fader.current, fader.target);
}

TEST(PaletteFader, EachFrameWritesTheDacFirstThenWaitsForTheRetrace) {
  testing_support::FreshMachine fresh;
  platform::set_video_mode(0x13);
  show::PaletteFader fader;
  fader.target = ramp_palette();
  fresh.record();
  show::fade_palette(fader);
  // Nothing is waited for before the first palette goes out; every palette is followed by a
  // wait that reads the status port.
  ASSERT_FALSE(fresh.log().empty());
  EXPECT_EQ(fresh.log().front().port, hw::vga::kDacWriteIndexPort);
  // dac_writes() credits status reads to the palette written before them, so this also covers the
  // wait after the last palette.
  for (const auto& w : dac_writes(fresh.log())) EXPECT_GE(w.status_reads, 1u);
}

TEST(PaletteFader, AfterAFadeInTheDacShowsOneBelowEveryNonZeroTarget) {
  testing_support::FreshMachine fresh;
  platform::set_video_mode(0x13);
  show::PaletteFader fader;
  fader.target = ramp_palette();
  show::fade_palette(fader);
  const pc::Vga& vga = fresh.machine().vga();
  for (int entry = 0; entry < 256; ++entry) {
    const auto rgb = vga.dac_entry(static_cast<uint8_t>(entry));
    for (int c = 0; c < 3; ++c) {
      const uint8_t t = fader.target[static_cast<size_t>(entry * 3 + c)];
      // The last palette written is floor(255 * t / 256), which is t - 1 for any t from 1 to 63: a
      // target of 1 still shows 0. The fader's own current palette holds the exact target, but the
      // fade ends without writing it.
      EXPECT_EQ(rgb[static_cast<size_t>(c)], t == 0 ? 0 : t - 1) << "entry " << entry;
    }
  }
}

TEST(PaletteFader, AComponentAlreadyAtItsTargetKeepsItThroughTheFade) {
  testing_support::FreshMachine fresh;
  platform::set_video_mode(0x13);
  show::PaletteFader fader;
  fader.current.fill(40);
  fader.target.fill(10);
  fader.target[5] = 40;  // already there
  // Rising by 23 while the rest fall by 30 makes the fader pick the direction for each component,
  // not once for the whole palette.
  fader.target[6] = 63;  // rising while the others fall
  fresh.record();
  show::fade_palette(fader);
  EXPECT_EQ(fader.steps[5], 0);
  const auto writes = dac_writes(fresh.log());
  ASSERT_EQ(writes.size(), 256u);
  for (const auto& w : writes) ASSERT_EQ(w.palette[5], 40);
  EXPECT_EQ(writes.front().palette[4], 40);  // the first frame writes the starting palette
  EXPECT_EQ(fader.current, fader.target);
}

TEST(PaletteFader, FourStepsEndExactlyInBothDirections) {
  struct Case {
    uint8_t from, to;
    int16_t step;
    std::array<uint8_t, 4> dac;
  };
  // The step is (to - from) * 256 / 4, and frame k shows the floor of from + k * step / 256. From
  // 20 to 63 the step is 43 * 64 = 2752, giving 20, 30.75, 41.5 and 52.25, cut to 20, 30, 41 and
  // 52.
  const Case cases[] = {
      {63, 0, -4032, {63, 47, 31, 15}},
      {0, 63, 4032, {0, 15, 31, 47}},
      {20, 63, 2752, {20, 30, 41, 52}},
  };
  for (const Case& c : cases) {
    testing_support::FreshMachine fresh;
    platform::set_video_mode(0x13);
    show::PaletteFader fader;
    fader.step_count = 4;
    fader.current.fill(c.from);
    fader.target.fill(c.to);
    fresh.record();
    show::fade_palette(fader);
    EXPECT_EQ(fader.steps[0], c.step) << int{c.from} << " to " << int{c.to};
    const auto writes = dac_writes(fresh.log());
    ASSERT_EQ(writes.size(), 4u);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(writes[k].palette[100], c.dac[k]) << k;
    // The fourth step lands on the target in the fader's state, after the last palette has gone
    // out.
    EXPECT_EQ(fader.current[100], c.to);
  }
}

}  // namespace
