// The show's scenes on a period PC: the backdrop builds up over many retraces, a Julia frame
// takes several, an object frame fits the retraces its work needs, and the music keeps its
// tempo while the backdrop is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "modex/modex.h"
#include "music/player.h"
#include "music/player_records.h"
#include "pc/cpu.h"
#include "platform/platform.h"
#include "scenes/fractal/fractal_scene.h"
#include "tests/support/fresh_machine.h"

namespace {

using testing_support::FreshMachine;

pc::MachineConfig on(std::string_view name, uint16_t gus_port = 0) {
  pc::MachineConfig config;
  config.cpu = pc::find_cpu(name);
  config.gus_port = gus_port;
  return config;
}

// At every retrace: how many rows of the page on screen the backdrop has completed (a row is
// complete once its last pixel, drawn last, holds a backdrop colour; the mode set cleared it).
class RowCounter : public pc::FrameSink {
 public:
  explicit RowCounter(pc::Machine& m) : machine_(m) {}
  void on_frame(const pc::Frame&) override {
    int rows = 0;
    while (rows < show::FRACTAL_HEIGHT &&
           machine_.vga().plane_byte(319 & 3, static_cast<uint16_t>(rows * 80 + 319 / 4)) != 0) {
      ++rows;
    }
    rows_at_retrace.push_back(rows);
  }
  std::vector<int> rows_at_retrace;

 private:
  pc::Machine& machine_;
};

// The backdrop on a fresh machine; the rows seen at each retrace and the time it took.
std::pair<std::vector<int>, double> draw_backdrop(std::string_view cpu) {
  FreshMachine pc(on(cpu));
  show::modex_set_mode(show::MODEX_320X240);
  RowCounter counter(pc.machine());
  pc.machine().set_frame_sink(&counter);
  const pc::Time start = pc.machine().now();
  show::draw_mandelbrot_backdrop();
  const double seconds = pc::to_seconds(pc.machine().now() - start);
  pc.machine().set_frame_sink(nullptr);
  return {counter.rows_at_retrace, seconds};
}

TEST(PacedScenes, TheBackdropBuildsUpRowByRowBeforeTheViewersEyes) {
  const auto [rows, seconds] = draw_backdrop("386dx33");
  // Seconds on a 386, at about 60 retraces a second.
  ASSERT_GT(rows.size(), 60u);
  EXPECT_NEAR(static_cast<double>(rows.size()), seconds * 59.7, 2.0);
  // Early on only the top rows stand; the rows never shrink and keep growing to the end.
  const auto first = std::find_if(rows.begin(), rows.end(), [](int n) { return n > 0; });
  ASSERT_NE(first, rows.end());
  EXPECT_LT(*first, 20);
  EXPECT_LT(first - rows.begin(), 10);
  const int middle = rows[rows.size() / 2];
  EXPECT_GT(middle, rows.front());
  EXPECT_LT(middle, show::FRACTAL_HEIGHT);
  EXPECT_GT(rows.back(), middle);
  EXPECT_LT(rows.front(), 20);
  for (size_t n = 1; n < rows.size(); ++n) ASSERT_GE(rows[n], rows[n - 1]) << "retrace " << n;

  // The faster CPU draws it sooner; the instant PC at once.
  const auto [rows_486, seconds_486] = draw_backdrop("486dx2-66");
  EXPECT_LT(seconds_486, seconds / 2);
  EXPECT_GT(rows_486.size(), 5u);
  const auto [rows_instant, seconds_instant] = draw_backdrop("instant");
  EXPECT_TRUE(rows_instant.empty());
  EXPECT_EQ(seconds_instant, 0.0);
}

TEST(PacedScenes, AJuliaFrameTakesAsLongAsItsComputationNeeds) {
  FreshMachine pc(on("386dx33"));
  show::modex_set_mode(show::MODEX_320X240);
  show::build_julia_start();
  show::fractal_scene = {};
  // The first point of the path, near the cusp, and c = 2 + 2i, far outside the set, where
  // every point escapes within a step or two.
  const pc::Time t0 = pc.machine().now();
  show::draw_julia_square(70, -5);
  const double inside = pc::to_seconds(pc.machine().now() - t0);
  const pc::Time t1 = pc.machine().now();
  show::draw_julia_square(512, 512);
  const double outside = pc::to_seconds(pc.machine().now() - t1);
  EXPECT_GT(inside, 4 / 59.7);  // several retraces
  EXPECT_LT(outside, inside * 0.8);
  EXPECT_GT(outside, 0.0);
}

// Every change of the module's row, with its time, seen from the timer interrupt.
std::vector<pc::Time> g_row_times;
pc::Machine* g_machine = nullptr;
void watch_rows() {
  const auto before = std::pair{show::player_state.order_position, show::player_state.row};
  show::player_timer_interrupt();
  if (std::pair{show::player_state.order_position, show::player_state.row} != before) {
    g_row_times.push_back(g_machine->now());
  }
}

// The player started on a fresh machine with the card; `work` runs while it plays. Returns
// the rows' times from the start of the music.
template <typename Work>
std::vector<double> rows_while(std::string_view cpu, Work work) {
  show::player_state = {};
  for (show::ChannelState& c : show::channel_states) c = {};
  FreshMachine pc(on(cpu, 0x220));
  g_machine = &pc.machine();
  g_row_times.clear();
  show::player_state.base_port = 0x220;
  show::player_init();
  show::player_reset_song();
  show::player_load_module();
  show::modex_set_mode(show::MODEX_320X240);
  show::player_start();
  const pc::Time start = pc.machine().now();
  platform::set_interrupt_vector(8, &watch_rows);
  work(pc.machine());
  show::player_stop();
  std::vector<double> times;
  for (pc::Time t : g_row_times) times.push_back(pc::to_seconds(t - start));
  show::player_state = {};
  return times;
}

TEST(PacedScenes, TheMusicKeepsItsTempoWhileTheBackdropIsDrawn) {
  double drawing = 0;
  const auto paced = rows_while("386dx33", [&](pc::Machine& m) {
    const pc::Time start = m.now();
    show::draw_mandelbrot_backdrop();
    drawing = pc::to_seconds(m.now() - start);
  });
  // The same stretch of music on the instant PC, which only waits.
  const auto waiting = rows_while("instant", [&](pc::Machine& m) {
    m.advance_to(m.now() + static_cast<pc::Time>(drawing * 1e12));
  });
  // A row every 120 ms at the song's start: dozens of rows while the backdrop grows.
  ASSERT_GT(drawing, 2.0);
  ASSERT_GT(paced.size(), 15u);
  ASSERT_NEAR(static_cast<double>(paced.size()), static_cast<double>(waiting.size()), 1.0);
  for (size_t i = 0; i < std::min(paced.size(), waiting.size()); ++i) {
    // The handler's own work (a fraction of a millisecond) is all that separates them.
    EXPECT_NEAR(paced[i], waiting[i], 0.001) << "row " << i;
  }
}

}  // namespace
