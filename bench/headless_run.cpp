// The whole show headless, as `retrace --headless --answers A --frame-log F` runs it: every
// frame scanned out, hashed and logged. The show's scenes keep their counters for the life of
// the program, so each run is a process of its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void run_show_with(const char* answers, benchmark::State& state) {
  const std::string command = std::string(RETRACE_EXE) + " --headless --answers " + answers +
                              " --frame-log /dev/null >/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("retrace failed");
  }
}

void WholeShowWithoutCard(benchmark::State& state) {
  run_show_with("2", state);
}
void WholeShowWithCard(benchmark::State& state) {
  run_show_with("11", state);
}

BENCHMARK(WholeShowWithoutCard)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(WholeShowWithCard)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
