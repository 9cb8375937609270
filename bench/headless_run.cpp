// The whole show headless, as `retrace --headless --answers 2 --frame-log` runs it: every
// frame scanned out and hashed.
#include <benchmark/benchmark.h>

#include "host/common/console_io.h"
#include "host/common/frame_log.h"
#include "host/common/show_runner.h"

namespace {

struct HashingSink : pc::FrameSink {
  uint64_t combined = 0;
  uint64_t frames = 0;
  void on_frame(const pc::Frame& frame) override {
    combined ^= host::frame_hash(frame);
    ++frames;
  }
};

void run_show_with(const char* answers, benchmark::State& state) {
  uint64_t frames = 0;
  double show_seconds = 0;
  for (auto _ : state) {
    pc::Machine machine;
    host::ScriptedInput input(answers);
    machine.dos().set_input(&input);
    HashingSink sink;
    machine.set_frame_sink(&sink);
    benchmark::DoNotOptimize(host::run_show(machine));
    frames = sink.frames;
    show_seconds = pc::to_seconds(machine.now());
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["show_s"] = show_seconds;
}

void WholeShowWithoutCard(benchmark::State& state) {
  run_show_with("2", state);
}
void WholeShowWithCard(benchmark::State& state) {
  run_show_with("11", state);
}

BENCHMARK(WholeShowWithoutCard)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(WholeShowWithCard)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
