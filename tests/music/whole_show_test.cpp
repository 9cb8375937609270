// The whole show with the card, without it, and with the wrong port: the music plays from
// player_start to player_stop and is silent around them; the pictures are the same frame for
// frame whatever the answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/common/console_io.h"
#include "host/common/frame_log.h"
#include "host/common/show_runner.h"
#include "music/player.h"

namespace music_test {
namespace {

struct ShowRecord : pc::FrameSink, pc::AudioSink {
  explicit ShowRecord(pc::Machine& m) : machine(m) {}
  pc::Machine& machine;
  std::vector<std::pair<pc::Time, uint64_t>> frames;  // time and picture hash
  // Frames at which the player's handler was first and last seen on IRQ0.
  std::optional<size_t> first_hooked, last_hooked;
  std::vector<int16_t> left;  // the card's output, left channel
  std::vector<double> left_time;
  double audio_seconds = 0;

  void on_frame(const pc::Frame& frame) override {
    frames.emplace_back(frame.time, host::frame_hash(frame));
    if (machine.vector(8) == &show::player_timer_interrupt) {
      if (!first_hooked) first_hooked = frames.size() - 1;
      last_hooked = frames.size() - 1;
    }
  }
  void on_audio(const int16_t* samples, size_t count, double rate_hz) override {
    for (size_t i = 0; i < count; ++i) {
      left.push_back(samples[2 * i]);
      left_time.push_back(audio_seconds + static_cast<double>(i) / rate_hz);
    }
    audio_seconds += static_cast<double>(count) / rate_hz;
  }
  // Whether any sample between two moments is not zero.
  bool sound_between(double from_s, double to_s) const {
    for (size_t i = 0; i < left.size(); ++i) {
      if (left_time[i] >= from_s && left_time[i] < to_s && left[i] != 0) return true;
    }
    return false;
  }
};

struct ShowRun {
  int code;
  std::unique_ptr<pc::Machine> machine;
  std::unique_ptr<ShowRecord> record;
};

ShowRun run(const char* answers) {
  ShowRun r;
  r.machine = std::make_unique<pc::Machine>();
  r.record = std::make_unique<ShowRecord>(*r.machine);
  host::ScriptedInput input(answers);
  r.machine->dos().set_input(&input);
  r.machine->set_frame_sink(r.record.get());
  r.machine->set_audio_sink(r.record.get());
  r.code = host::run_show(*r.machine);
  r.machine->flush_audio();
  return r;
}

double seconds(pc::Time t) {
  return pc::to_seconds(t);
}

// The show's scenes keep their counters for the whole program, so one process runs the show
// once: in-process for the sound, and as the executable for the frame logs.
TEST(WholeShow, MusicPlaysFromPlayerStartToPlayerStopAndIsSilentAroundIt) {
  const ShowRun with_card = run("11");
  EXPECT_EQ(with_card.code, 0);
  const ShowRecord& w = *with_card.record;
  ASSERT_TRUE(w.first_hooked && w.last_hooked);
  // The last frame before the handler was seen (the start of the run if it was there at once).
  const double before_start =
      *w.first_hooked > 0 ? seconds(w.frames[*w.first_hooked - 1].first) : 0.0;
  // player_stop comes after the last frame: text mode is set and the program ends at once.
  const double after_stop = *w.last_hooked + 1 < w.frames.size()
                                ? seconds(w.frames[*w.last_hooked + 1].first)
                                : w.audio_seconds;
  EXPECT_FALSE(w.sound_between(0, before_start));
  EXPECT_TRUE(w.sound_between(before_start, before_start + 0.2));
  const double last_hooked = seconds(w.frames[*w.last_hooked].first);
  EXPECT_TRUE(w.sound_between(last_hooked - 0.5, last_hooked));
  EXPECT_FALSE(w.sound_between(after_stop, w.audio_seconds + 1));
  // The audio covers the whole run.
  EXPECT_NEAR(w.audio_seconds, seconds(with_card.machine->now()), 0.05);
}

// The instrumented build takes minutes a run; there the comparison covers the opening pictures,
// the start of the music and the logo.
#ifdef NDEBUG
constexpr const char* kFrameLimit = "";
#else
constexpr const char* kFrameLimit = " --max-frames 3000";
#endif

std::string run_for_frame_log(const std::string& answers) {
  // Named by process, so that runs of other builds at the same time keep their own logs.
  const std::string log = ::testing::TempDir() + "retrace-music-frames-" +
                          std::to_string(::getpid()) + "-" + answers + ".csv";
  const std::string command = std::string(RETRACE_EXE) + " --headless --answers " + answers +
                              kFrameLimit + " --frame-log " + log + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WholeShow, FramesAreTheSameWithTheCardWithoutItAndAtTheWrongPort) {
  const std::string with_card = run_for_frame_log("11");
  EXPECT_GT(std::count(with_card.begin(), with_card.end(), '\n'), 100);
  EXPECT_EQ(with_card, run_for_frame_log("2"));
  EXPECT_EQ(with_card, run_for_frame_log("12"));  // 240h chosen, the card answers at 220h
}

}  // namespace
}  // namespace music_test
