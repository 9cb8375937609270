// The end-text writer on the emulated PC: typesetting one page into the bitmap, and one full
// unrolling (480 frames of up to 40 row copies, each frame scanned out at 640 x 480).
#include <benchmark/benchmark.h>

#include "assets/text.h"
#include "platform/hosted/machine_link.h"
#include "platform/platform.h"
#include "scenes/text/text_writer.h"

namespace {

struct CountingSink : pc::FrameSink {
  uint64_t frames = 0;
  void on_frame(const pc::Frame&) override { ++frames; }
};

void TypesetPage(benchmark::State& state) {
  show::build_glyph_table();
  const uint8_t* page = &show::TEXT_PAGES[show::TEXT_PAGE_TABLE[6]];
  for (auto _ : state) {
    show::typeset_page(page);
    benchmark::DoNotOptimize(show::text_bitmap.data());
  }
}
BENCHMARK(TypesetPage);

void RollInPage(benchmark::State& state) {
  pc::Machine machine;
  platform::attach_machine(&machine);
  CountingSink sink;
  machine.set_frame_sink(&sink);
  platform::set_video_mode(show::TEXT_VIDEO_MODE);
  show::build_glyph_table();
  show::typeset_page(&show::TEXT_PAGES[show::TEXT_PAGE_TABLE[6]]);
  for (auto _ : state) show::roll_in_page();
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(sink.frames), benchmark::Counter::kIsRate);
  platform::attach_machine(nullptr);
}
BENCHMARK(RollInPage)->Unit(benchmark::kMillisecond);

}  // namespace
