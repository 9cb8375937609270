// The show's wait for vertical retrace, as written for the PC: polling input status 1 until
// bit 3 goes off and on again. Each read moves virtual time to the next change of the status
// bits (about twice a scan line), with the timer interrupt running on the way.
#include <benchmark/benchmark.h>

#include "pc/machine.h"

namespace {

void WaitForRetraceMode13h(benchmark::State& state) {
  pc::Machine machine(pc::MachineConfig{.gus_port = 0});
  machine.video_bios().set_mode(0x13);
  pc::PortBus& bus = machine.bus();
  int64_t reads = 0;
  for (auto _ : state) {
    while (bus.in8(0x3DA) & 0x08) ++reads;
    while (!(bus.in8(0x3DA) & 0x08)) ++reads;
  }
  state.counters["reads_per_frame"] =
      static_cast<double>(reads) / static_cast<double>(state.iterations());
  state.counters["ns_per_read"] = benchmark::Counter(
      static_cast<double>(reads), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(WaitForRetraceMode13h)->Unit(benchmark::kMicrosecond);
