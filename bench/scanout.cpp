// Scan-out of one frame in the modes the show uses: 320 x 240 mode X (320 x 480 scan lines),
// 640 x 480 mode 12h, 320 x 200 mode 13h (320 x 400) and the 720 x 400 text screen. Video
// memory is filled with noise, so every memory row is drawn (double-scanned modes show each
// row twice).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "pc/vga.h"
#include "pc/video_bios.h"

namespace {

struct Screen {
  pc::Time now = 0;
  pc::Vga vga{now};
  pc::VideoBios bios{vga};
  std::vector<uint8_t> rgb;

  void fill_planes() {
    uint32_t x = 12345;
    for (int p = 0; p < 4; ++p) {
      for (uint32_t o = 0; o < 0x10000; ++o) {
        x = x * 1103515245u + 12345u;
        vga.set_plane_byte(p, static_cast<uint16_t>(o), static_cast<uint8_t>(x >> 16));
      }
    }
  }
  void crtc(uint8_t index, uint8_t value) {
    vga.out16(0x3D4, static_cast<uint16_t>(index | value << 8));
  }
};

void run(benchmark::State& state, Screen& s) {
  int width = 0, height = 0;
  for (auto _ : state) {
    s.vga.scan_out(s.rgb, width, height);
    benchmark::DoNotOptimize(s.rgb.data());
  }
  state.counters["pixels"] = width * height;
  state.SetItemsProcessed(state.iterations() * width * height);
}

void ModeX320x240(benchmark::State& state) {
  Screen s;
  s.bios.set_mode(0x13);
  s.vga.out16(0x3C4, 0x0604);
  s.vga.out16(0x3C4, 0x0100);
  s.vga.out8(0x3C2, 0xE3);
  s.vga.out16(0x3C4, 0x0300);
  s.crtc(0x11, 0x0C);
  const uint8_t list[][2] = {{0x06, 0x0D}, {0x07, 0x3E}, {0x09, 0x41}, {0x10, 0xEA}, {0x11, 0xAC},
                             {0x12, 0xDF}, {0x14, 0x00}, {0x15, 0xE7}, {0x16, 0x06}, {0x17, 0xE3}};
  for (const auto& e : list) s.crtc(e[0], e[1]);
  s.fill_planes();
  run(state, s);
}

void Mode12h(benchmark::State& state) {
  Screen s;
  s.bios.set_mode(0x12);
  s.fill_planes();
  run(state, s);
}

void Mode13h(benchmark::State& state) {
  Screen s;
  s.bios.set_mode(0x13);
  s.fill_planes();
  run(state, s);
}

void Text03h(benchmark::State& state) {
  Screen s;
  s.bios.set_mode(0x03);
  for (uint32_t a = 0; a < 4000; a += 2) {
    s.vga.write(0xB8000 + a, static_cast<uint8_t>(a * 7));
    s.vga.write(0xB8000 + a + 1, static_cast<uint8_t>(a * 13));
  }
  run(state, s);
}

}  // namespace

BENCHMARK(ModeX320x240)->Unit(benchmark::kMicrosecond);
BENCHMARK(Mode12h)->Unit(benchmark::kMicrosecond);
BENCHMARK(Mode13h)->Unit(benchmark::kMicrosecond);
BENCHMARK(Text03h)->Unit(benchmark::kMicrosecond);
