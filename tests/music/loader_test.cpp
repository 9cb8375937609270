// The loader: fields from the header for each signature, the pattern count, empty samples,
// loop cuts, the DRAM bytes with each sample's repeated last byte, and the channels' pans.
#include <gtest/gtest.h>

#include "music/player.h"
#include "music/player_records.h"
#include "tests/music/player_fixture.h"

namespace music_test {
namespace {

using show::player_state;

class Loader : public PlayerTest {};

struct SignatureCase {
  const char* signature;
  int channels;
  int scale;
};

class LoaderSignature : public PlayerTest, public ::testing::WithParamInterface<SignatureCase> {};

TEST_P(LoaderSignature, ChannelCountScaleAndWhereTheSamplesBegin) {
  const SignatureCase& c = GetParam();
  ModuleBuilder module(c.signature, c.channels);
  module.add_ramp_sample(4, 0x10);
  module.set_song({0, 1}, 2, 1);
  // Recording has to start before the load, or the upload would be missing from the log.
  fresh_.record();
  load(module);
  EXPECT_EQ(player_state.channel_count, c.channels);
  EXPECT_EQ(player_state.volume_scale, c.scale);
  EXPECT_EQ(player_state.song_length, 2);
  EXPECT_EQ(player_state.restart_position, 1);
  EXPECT_EQ(player_state.order_table[1], 1);
  // A pattern is 64 rows of 4 bytes a channel, 256 * channels. The last 8 are the sample itself:
  // after the load this field stands behind the data it has read. With 4 channels it is 1084 +
  // 2048 + 8 = 3140.
  EXPECT_EQ(player_state.sample_data_start, 1084u + 2u * c.channels * 256u + 8u);
  // The first sample's bytes come from just after the two patterns.
  const auto dram = dram_writes(fresh_.log());
  EXPECT_EQ(dram.at(0), 0x10);
  EXPECT_EQ(dram.at(7), 0x17);
}

// The volume scale goes down as channels are added: 64 for 4, 48 for 6, 32 for 8.
INSTANTIATE_TEST_SUITE_P(Signatures, LoaderSignature,
                         ::testing::Values(SignatureCase{"M.K.", 4, 64},
                                           SignatureCase{"FLT4", 4, 64},
                                           SignatureCase{"6CHN", 6, 48},
                                           SignatureCase{"8CHN", 8, 32},
                                           SignatureCase{"OCTA", 8, 32}));

// The pattern count comes from the highest number in the order table as a whole, here 3, so four
// patterns are stepped over. Stopping at the song length would take pattern bytes for sample data.
TEST_F(Loader, OrderEntryPastTheSongLengthStillCountsItsPattern) {
  ModuleBuilder module;
  module.add_ramp_sample(4, 0x40);
  module.set_song({0}, 1);
  module.set_order_entry(100, 3);  // never played, but stored
  fresh_.record();
  load(module);
  EXPECT_EQ(player_state.sample_data_start, 1084u + 4u * 1024u + 8u);
  EXPECT_EQ(dram_writes(fresh_.log()).at(0), 0x40);
}

TEST_F(Loader, DramHoldsEachSampleAndACopyOfItsLastByteBackToBack) {
  ModuleBuilder module;
  module.add_ramp_sample(3, 0x10);  // 6 bytes at 0, copy at 6
  module.add_ramp_sample(4, 0x80);  // 8 bytes at 7, copy at 15
  fresh_.record();
  load(module);
  std::map<uint32_t, uint8_t> expected;
  for (uint32_t i = 0; i < 6; ++i) expected[i] = static_cast<uint8_t>(0x10 + i);
  // The copy of the last byte, 10h + 5. It gives the GF1, which interpolates between neighbouring
  // bytes, a value to run into that is not the next sample's.
  expected[6] = 0x15;
  for (uint32_t i = 0; i < 8; ++i) expected[7 + i] = static_cast<uint8_t>(0x80 + i);
  expected[15] = 0x87;
  EXPECT_EQ(dram_writes(fresh_.log()), expected);
  EXPECT_EQ(player_state.samples[0].dram_start, 0u);
  EXPECT_EQ(player_state.samples[1].dram_start, 7u);
  EXPECT_EQ(player_state.samples[0].length, 6);
  EXPECT_EQ(player_state.dram_cursor, 16u);
  // Each byte is written with its address set first: 43h, 44h, then the data port.
  const auto pokes = only(trace(), "poke ");
  // Fatal, because pokes[6] below would be out of range in a shorter list.
  ASSERT_EQ(pokes.size(), 16u);
  EXPECT_EQ(pokes[6], "poke 00006 15");
}

// An empty sample takes no DRAM, but its 2 or 4 bytes in the image must still be passed over;
// otherwise the fourth sample would begin with A0h and not C0h.
TEST_F(Loader, SamplesOfOneOrTwoWordsAreEmptyButTheirBytesAreSkipped) {
  ModuleBuilder module;
  module.add_ramp_sample(1, 0xA0);  // 2 bytes, empty
  module.add_ramp_sample(2, 0xB0);  // 4 bytes, empty
  module.add_ramp_sample(0, 0x00);  // no bytes
  module.add_ramp_sample(3, 0xC0);
  fresh_.record();
  load(module);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(player_state.samples[n].length, 0) << n;
    EXPECT_EQ(player_state.samples[n].dram_start, 0u) << n;
  }
  EXPECT_EQ(player_state.samples[3].length, 6);
  EXPECT_EQ(player_state.samples[3].dram_start, 0u);
  const auto dram = dram_writes(fresh_.log());
  // Six bytes and the copy of the last.
  EXPECT_EQ(dram.size(), 7u);
  EXPECT_EQ(dram.at(0), 0xC0);
  EXPECT_EQ(dram.at(6), 0xC5);
}

// Header loop values are in words and are doubled. 90 and 20 become 180 and 40, which end at 220,
// so the length is cut to 20. A start at or past the end becomes 200 with length 0.
TEST_F(Loader, HeaderFieldsAndLoopCuts) {
  ModuleBuilder module;
  module.add_ramp_sample(100, 0, 40, 10, 20, 5);  // loop 20..60 inside 200 bytes
  module.add_ramp_sample(100, 0, 64, 90, 20);     // loop runs past the end: cut at 200
  module.add_ramp_sample(100, 0, 64, 10, 1);      // loop of 2 bytes: one-shot
  module.add_ramp_sample(100, 0, 64, 150, 10);    // loop starts past the end
  module.add_ramp_sample(100, 0, 64, 100, 5);     // loop starts exactly at the end
  load(module);
  const auto& s = player_state.samples;
  EXPECT_EQ(s[0].volume, 40);
  EXPECT_EQ(s[0].finetune, 5);
  EXPECT_EQ(s[0].loop_start, 20);
  EXPECT_EQ(s[0].loop_length, 40);
  EXPECT_EQ(s[1].loop_start, 180);
  EXPECT_EQ(s[1].loop_length, 20);
  EXPECT_EQ(s[2].loop_length, 2);
  EXPECT_EQ(s[3].loop_start, 200);
  EXPECT_EQ(s[3].loop_length, 0);
  EXPECT_EQ(s[4].loop_start, 200);
  EXPECT_EQ(s[4].loop_length, 0);
  // Sample numbers past those given stay zero.
  EXPECT_EQ(s[30].length, 0);
  EXPECT_EQ(s[30].dram_start, 0u);
}

struct PanCase {
  const char* signature;
  int channels;
  std::vector<std::string> pans;
};

class LoaderPans : public PlayerTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(LoaderPans, EachChannelsVoiceGetsItsPanAfterTheUpload) {
  const PanCase& c = GetParam();
  ModuleBuilder module(c.signature, c.channels);
  module.add_ramp_sample(3, 0);
  fresh_.record();
  load(module);
  const auto t = trace();
  // The pan writes are the last thing the load sends, so only the end of the trace is compared,
  // two lines for each channel.
  const std::vector<std::string> tail(t.end() - static_cast<long>(c.pans.size()), t.end());
  EXPECT_EQ(tail, c.pans);
}

// Register 0Ch takes 0 to 15, so 06 and 09 lie equally far on either side of the middle. The outer
// channels get 06 and the inner ones 09; with six channels the 06 side has 0, 1 and 5.
INSTANTIATE_TEST_SUITE_P(
    ChannelCounts, LoaderPans,
    ::testing::Values(PanCase{"M.K.",
                              4,
                              {"sel 0", "w8 0C 06", "sel 1", "w8 0C 09", "sel 2", "w8 0C 09",
                               "sel 3", "w8 0C 06"}},
                      PanCase{"6CHN",
                              6,
                              {"sel 0", "w8 0C 06", "sel 1", "w8 0C 06", "sel 2", "w8 0C 09",
                               "sel 3", "w8 0C 09", "sel 4", "w8 0C 09", "sel 5", "w8 0C 06"}},
                      PanCase{"OCTA",
                              8,
                              {"sel 0", "w8 0C 06", "sel 1", "w8 0C 06", "sel 2", "w8 0C 09",
                               "sel 3", "w8 0C 09", "sel 4", "w8 0C 09", "sel 5", "w8 0C 09",
                               "sel 6", "w8 0C 06", "sel 7", "w8 0C 06"}}));

TEST_F(Loader, UnknownSignatureReadsTheFifteenSampleLayout) {
  ModuleBuilder module("", 4);
  module.add_ramp_sample(4, 0x20, 50, 3, 4);  // loop values in bytes
  module.set_song({0, 1}, 2, 0);
  fresh_.record();
  load(module);
  EXPECT_EQ(player_state.channel_count, 4);
  EXPECT_EQ(player_state.volume_scale, 64);
  EXPECT_EQ(player_state.song_length, 2);
  EXPECT_EQ(player_state.order_table[1], 1);
  EXPECT_EQ(player_state.pattern_data_start, 600u);
  EXPECT_EQ(player_state.sample_data_start, 600u + 2u * 1024u + 8u);
  // Neither loop value is doubled in this layout; read as words they would be 6 and 8.
  EXPECT_EQ(player_state.samples[0].loop_start, 3);
  EXPECT_EQ(player_state.samples[0].loop_length, 4);
  EXPECT_EQ(player_state.samples[0].volume, 50);
  EXPECT_EQ(dram_writes(fresh_.log()).at(0), 0x20);
}

TEST_F(Loader, SampleDataPastTheImagesEndUploadsAsSilence) {
  ModuleBuilder module;
  module.add_ramp_sample(4, 0x30);
  std::vector<uint8_t> image = module.build();
  image.resize(image.size() - 3);  // the header promises 8 bytes; 5 are there
  fresh_.record();
  // The shortened image is handed in directly, since load takes a ModuleBuilder.
  use_image(image);
  show::player_load_module();
  const auto dram = dram_writes(fresh_.log());
  // Byte 4 is the last one present. Bytes 5 to 7 read as zero, and address 8 holds the copy of
  // byte 7, so it is zero too.
  EXPECT_EQ(dram.at(4), 0x34);
  EXPECT_EQ(dram.at(5), 0x00);
  EXPECT_EQ(dram.at(8), 0x00);
}

TEST_F(Loader, EmbeddedModuleLoadsWithItsSignature) {
  // With no source set, the load is expected to choose the embedded module and to store it here,
  // since the size is read from module_source further down.
  show::module_source = {};
  show::player_load_module();
  EXPECT_EQ(player_state.channel_count, 4);
  EXPECT_GT(player_state.song_length, 0);
  int uploaded = 0;
  for (const auto& s : player_state.samples) uploaded += s.length > 0;
  EXPECT_GT(uploaded, 0);
  // The field stands behind the last sample after a load, so this says that the sample data ends
  // within the image.
  EXPECT_LE(player_state.sample_data_start, show::module_source.size);
}

}  // namespace
}  // namespace music_test
