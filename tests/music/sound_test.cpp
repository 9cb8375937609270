// What the card plays: a note's pitch at the card's output rate, and silence before the
// player starts and after it stops.
#include <gtest/gtest.h>

#include <cmath>

#include "music/player.h"
#include "music/player_records.h"
#include "music/voice_tables.h"
#include "tests/music/player_fixture.h"

namespace music_test {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr pc::Time kSecond = pc::kPicosecondsPerSecond;

struct AudioCollector : pc::AudioSink {
  std::vector<int16_t> left;
  double rate = 0;
  void on_audio(const int16_t* samples, size_t frames, double rate_hz) override {
    for (size_t i = 0; i < frames; ++i) left.push_back(samples[2 * i]);
    rate = rate_hz;
  }
};

class Sound : public PlayerTest {
 protected:
  // One looping 32-byte sine cycle, played at `period` on channel 0 from the first row.
  void play_note(uint16_t period) {
    ModuleBuilder module;
    TestSample sine;
    sine.length_words = 16, sine.loop_start = 0, sine.loop_length = 16, sine.volume = 64;
    for (int i = 0; i < 32; ++i) {
      sine.data.push_back(static_cast<uint8_t>(std::lround(100 * std::sin(2 * kPi * i / 32))));
    }
    module.add_sample(sine);
    module.set_song({0}, 1);
    module.set_cell(0, 0, 0, {1, period, 0, 0});
    use_image(module.build());
    fresh_.machine().set_audio_sink(&audio_);
    show::player_init();
    show::player_reset_song();
    show::player_load_module();
  }
  void run_for(pc::Time t) {
    fresh_.machine().advance_to(fresh_.machine().now() + t);
    fresh_.machine().flush_audio();
  }
  // Rising zero crossings a second over samples [from, end).
  double pitch(size_t from) const {
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = from + 1; i < audio_.left.size(); ++i) {
      if (audio_.left[i - 1] < 0 && audio_.left[i] >= 0) {
        if (crossings == 0) first = i;
        last = i;
        ++crossings;
      }
    }
    return crossings > 1 ? (crossings - 1) * audio_.rate / static_cast<double>(last - first) : 0;
  }
  bool silent(size_t from, size_t to) const {
    for (size_t i = from; i < to && i < audio_.left.size(); ++i) {
      if (audio_.left[i] != 0) return false;
    }
    return true;
  }
  void player_state_at_240() { show::player_state.base_port = 0x240; }
  AudioCollector audio_;
};

TEST_F(Sound, NotePitchIsTheFrequencyControlAtTheCardsRate) {
  for (const uint16_t period : std::vector<uint16_t>{856, 428, 214, 113}) {
    audio_ = {};
    play_note(period);
    show::player_start();
    run_for(kSecond / 2);
    ASSERT_DOUBLE_EQ(audio_.rate, 617400.0 / 20);
    // Frequency control counts 1/1024 of a byte a sample; one cycle is 32 bytes.
    const double expected = audio_.rate * show::FREQUENCY_TABLE[period] / 1024.0 / 32.0;
    EXPECT_NEAR(pitch(audio_.left.size() / 5), expected, expected * 0.002) << period;
    show::player_stop();
  }
}

TEST_F(Sound, SilentBeforeStartAndAfterStop) {
  play_note(428);
  run_for(kSecond / 4);
  const size_t started = audio_.left.size();
  EXPECT_GT(started, 0u);
  EXPECT_TRUE(silent(0, started));
  show::player_start();
  run_for(kSecond / 4);
  const size_t stopped = audio_.left.size();
  EXPECT_FALSE(silent(started, stopped));
  show::player_stop();
  run_for(kSecond / 4);
  EXPECT_GT(audio_.left.size(), stopped);
  EXPECT_TRUE(silent(stopped, audio_.left.size()));
}

TEST_F(Sound, WrongPortPlaysNothingAndChangesNothingElse) {
  player_state_at_240();
  play_note(428);
  show::player_start();
  run_for(kSecond / 4);
  EXPECT_TRUE(silent(0, audio_.left.size()));
  EXPECT_EQ(show::player_state.row, 2);  // the song runs on regardless: rows at 21 and 141 ms
  show::player_stop();
  platform::gf1_set_base_port(0x220);
}

}  // namespace
}  // namespace music_test
