// The embedded module's layout: the figures the player and the show rely on, the samples'
// ends and loops, and the notes and effects its patterns use.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

#include "assets/module.h"
#include "tests/module/module_reader.h"

namespace {

using module_test::note_cell;
using module_test::sample_header;

const uint8_t* image() {
  return show::ModuleImage.data();
}

constexpr int kPatterns = 13;
constexpr std::array<size_t, 7> kSampleBytes = {3278, 2854, 1088, 3282, 5430, 800, 2536};

TEST(ModuleLayout, HeaderFigures) {
  EXPECT_EQ(show::ModuleImage.size(), 33664u);
  EXPECT_EQ(std::memcmp(image() + 1080, "M.K.", 4), 0);
  EXPECT_EQ(image()[950], 49);  // song length
  EXPECT_EQ(image()[951], 0);   // restart position
  // Every one of the 128 entries counts, also those past the song length.
  const uint8_t* orders = image() + 952;
  EXPECT_EQ(*std::max_element(orders, orders + 128), kPatterns - 1);
  // Each pattern is played somewhere in the song.
  std::set<int> played(orders, orders + 49);
  EXPECT_EQ(played.size(), static_cast<size_t>(kPatterns));
}

TEST(ModuleLayout, SamplesAndTheirPlaceOnTheCard) {
  size_t data_bytes = 0;
  size_t dram = 0;
  std::vector<size_t> starts;
  for (int s = 1; s <= 31; ++s) {
    const auto h = sample_header(image(), s);
    data_bytes += h.length;
    if (h.length <= 4) {  // 2 words or less: empty, nothing goes to the card
      EXPECT_GT(s, 7) << "sample " << s;
      EXPECT_EQ(h.length, 0u) << "sample " << s;
      continue;
    }
    ASSERT_LE(s, 7);
    EXPECT_EQ(h.length, kSampleBytes[s - 1]) << "sample " << s;
    EXPECT_LE(h.volume, 64) << "sample " << s;
    EXPECT_EQ(h.finetune, 0) << "sample " << s;
    starts.push_back(dram);
    dram += h.length + 1;  // the upload repeats each sample's last byte
  }
  EXPECT_EQ(starts, (std::vector<size_t>{0, 3279, 6134, 7223, 10506, 15937, 16738}));
  EXPECT_EQ(dram, 19275u);
  EXPECT_EQ(1084 + kPatterns * 1024 + data_bytes, show::ModuleImage.size());
}

// A stopped one-shot voice keeps sounding the byte it stopped on, so one-shots end in
// silence. A loop ends before the sample's end, and the byte after it repeats the loop's first
// byte: the card's interpolation across the loop end then reads the right neighbour.
TEST(ModuleLayout, OneShotsEndSilentAndLoopsJoin) {
  const uint8_t* data = image() + 1084 + kPatterns * 1024;
  for (int s = 1; s <= 7; ++s) {
    const auto h = sample_header(image(), s);
    if (h.loop_length > 2) {
      const size_t end = h.loop_start + h.loop_length;
      ASSERT_LT(end, h.length) << "sample " << s;
      EXPECT_EQ(data[end], data[h.loop_start]) << "sample " << s;
      EXPECT_EQ(data[end + 1], data[h.loop_start + 1]) << "sample " << s;
      // The step from the loop's last byte back to its first is no larger than the steps
      // inside the loop: the wave runs on without a click.
      const auto value = [&](size_t i) { return static_cast<int8_t>(data[i]); };
      int largest_step = 0;
      for (size_t i = h.loop_start; i + 1 < end; ++i) {
        largest_step = std::max(largest_step, std::abs(value(i + 1) - value(i)));
      }
      EXPECT_LE(std::abs(value(h.loop_start) - value(end - 1)), largest_step) << "sample " << s;
    } else {
      for (size_t i = h.length - 4; i < h.length; ++i) {
        EXPECT_EQ(data[i], 0) << "sample " << s << " byte " << i;
      }
    }
    data += h.length;
  }
}

// Notes are periods of the finetune-0 row, samples are the seven instruments, and only
// effects the player acts on appear.
TEST(ModuleLayout, PatternsUseTableNotesAndPlayedEffects) {
  const std::set<uint16_t> periods = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                                      428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                                      214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};
  for (int p = 0; p < kPatterns; ++p) {
    for (int r = 0; r < 64; ++r) {
      for (int c = 0; c < 4; ++c) {
        const auto cell = note_cell(image(), p, r, c);
        SCOPED_TRACE(testing::Message() << "pattern " << p << " row " << r << " channel " << c);
        if (cell.period != 0) {
          EXPECT_TRUE(periods.count(cell.period));
        }
        EXPECT_LE(cell.sample, 7);
        EXPECT_NE(cell.effect, 7);
        EXPECT_NE(cell.effect, 8);
        if (cell.effect == 0xD) {
          EXPECT_LT(cell.param, 0x64);
        }
        if (cell.effect == 0xE) {
          const int sub = cell.param >> 4;
          EXPECT_TRUE(sub == 1 || sub == 2 || sub >= 9) << "E" << sub;
        }
      }
    }
  }
}

// The song lasts as long as the show plays it: about 334 seconds from the music's start to
// the end of the final picture, at speed 6 and 50 ticks a second unless an Fxx says otherwise.
TEST(ModuleLayout, SongLastsAsLongAsTheShow) {
  double seconds = 0;
  int speed = 6;
  int ticks_per_second = 50;
  int start_row = 0;
  for (int o = 0; o < image()[950]; ++o) {
    const int p = image()[952 + o];
    int next_start = 0;
    for (int r = start_row; r < 64; ++r) {
      bool leaves = false;
      for (int c = 0; c < 4; ++c) {
        const auto cell = note_cell(image(), p, r, c);
        if (cell.effect == 0xF && cell.param > 0 && cell.param < 32) speed = cell.param;
        if (cell.effect == 0xF && cell.param >= 32) ticks_per_second = 2 * cell.param / 5;
        if (cell.effect == 0xD) {
          leaves = true;
          next_start = 10 * (cell.param >> 4) + (cell.param & 15);
        }
        EXPECT_NE(cell.effect, 0xB) << "a position jump would change the song's course";
      }
      seconds += static_cast<double>(speed) / ticks_per_second;
      if (leaves) break;
    }
    start_row = next_start;
  }
  EXPECT_NEAR(seconds, 334.0, 2.0);
}

}  // namespace
