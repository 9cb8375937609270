// Enlarging a frame into the window's 960 x 720 surface on the CPU, for the scan sizes the
// show uses (every row anew), beside the general scaler that screenshots use. The window's
// scaler streams its rows past the cache, which pays off when the display server reads them
// between frames; here, with the destination staying in the cache, it counts against it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "host/common/screen_scale.h"
#include "host/window/whole_pixel_scaler.h"

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 720;

struct Source {
  std::vector<uint8_t> rgb;
  pc::Frame frame;
  Source(int width, int height) : rgb(static_cast<size_t>(width) * height * 3) {
    uint32_t x = 12345;
    for (uint8_t& b : rgb) {
      x = x * 1103515245u + 12345u;
      b = static_cast<uint8_t>(x >> 16);
    }
    frame.width = width;
    frame.height = height;
    frame.rgb = rgb.data();
  }
};

void WholePixels(benchmark::State& state) {
  const Source source(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<uint32_t> surface(size_t{kWidth} * kHeight);
  host::WholePixelScaler scaler;
  for (auto _ : state) {
    scaler.scale(source.frame, reinterpret_cast<uint8_t*>(surface.data()), kWidth * 4, kWidth,
                 kHeight, host::PixelLayout{}, true);
    benchmark::DoNotOptimize(surface.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void ScaleToScreen(benchmark::State& state) {
  const Source source(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<uint8_t> picture;
  for (auto _ : state) {
    host::scale_to_screen(source.frame, kWidth, kHeight, picture);
    benchmark::DoNotOptimize(picture.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({320, 400})->Args({320, 480})->Args({640, 480})->Args({720, 400});
}

BENCHMARK(WholePixels)->Apply(Sizes);
BENCHMARK(ScaleToScreen)->Apply(Sizes);

}  // namespace
