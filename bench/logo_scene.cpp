// The distorting logo scene on the emulated PC: one frame (setup, 200 passes of 80 bytes, the
// retrace wait and the scan-out of the 320 x 400 picture) per iteration, with Esc held so that
// the scene returns after it.
#include <benchmark/benchmark.h>

#include "modex/modex.h"
#include "platform/hosted/machine_link.h"
#include "platform/platform.h"
#include "scenes/logo/logo_scene.h"

namespace {

struct CountingSink : pc::FrameSink {
  uint64_t frames = 0;
  void on_frame(const pc::Frame&) override { ++frames; }
};

void LogoSceneFrame(benchmark::State& state) {
  pc::Machine machine;
  platform::attach_machine(&machine);
  CountingSink sink;
  machine.set_frame_sink(&sink);
  show::modex_set_mode(show::MODEX_320X200);
  machine.keyboard().key_event(platform::SCAN_ESC);
  for (auto _ : state) show::run_logo_scene();
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(sink.frames), benchmark::Counter::kIsRate);
  platform::attach_machine(nullptr);
}
BENCHMARK(LogoSceneFrame);

}  // namespace
