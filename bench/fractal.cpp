// The fractal scene's work: one Julia frame (its escape counts alone, and drawn into video
// memory through the map mask) and the whole backdrop, on the emulated PC in mode X.
#include <benchmark/benchmark.h>

#include "assets/fractal.h"
#include "modex/modex.h"
#include "pc/machine.h"
#include "platform/hosted/machine_link.h"
#include "scenes/fractal/fractal_scene.h"

namespace {

struct ModeXMachine {
  ModeXMachine() {
    platform::attach_machine(&machine);
    show::modex_set_mode(show::MODEX_320X240);
    show::fractal_scene = {};
    show::build_julia_start();
  }
  ~ModeXMachine() { platform::attach_machine(nullptr); }
  pc::Machine machine;
};

int16_t path_word(size_t at) {
  return static_cast<int16_t>((show::JULIA_PATH[at] << 8) | show::JULIA_PATH[at + 1]);
}

// Argument: the path point whose Julia set is drawn (0 the first frame, 968 the last).
void BM_JuliaEscapeCounts(benchmark::State& state) {
  show::build_julia_start();
  const auto point = static_cast<size_t>(state.range(0));
  const int16_t c_re = path_word(point * 4);
  const int16_t c_im = path_word(point * 4 + 2);
  for (auto _ : state) {
    unsigned sum = 0;
    for (int i = 0; i < 64; ++i) {
      for (int j = 0; j < 128; ++j) {
        sum += show::escape_count(show::JULIA_START[i], show::JULIA_START[j], c_re, c_im);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_JuliaEscapeCounts)->Arg(0)->Arg(480)->Arg(968)->Unit(benchmark::kMicrosecond);

void BM_JuliaFrame(benchmark::State& state) {
  ModeXMachine pc;
  const auto point = static_cast<size_t>(state.range(0));
  const int16_t c_re = path_word(point * 4);
  const int16_t c_im = path_word(point * 4 + 2);
  for (auto _ : state) show::draw_julia_square(c_re, c_im);
}
BENCHMARK(BM_JuliaFrame)->Arg(0)->Arg(480)->Arg(968)->Unit(benchmark::kMicrosecond);

void BM_MandelbrotBackdrop(benchmark::State& state) {
  ModeXMachine pc;
  for (auto _ : state) show::draw_mandelbrot_backdrop();
}
BENCHMARK(BM_MandelbrotBackdrop)->Unit(benchmark::kMillisecond);

}  // namespace
