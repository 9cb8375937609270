// The show recorded to a video, as `retrace --headless --answers 11 --max-frames 6600
// --video F` runs it: frames 0 to 6599 hold the 70 Hz opening, the 59.7 Hz mode X scenes and
// the start of the 640 x 480 part. Reports x real time (seconds of show per second of wall
// clock), beside the same stretch without the video. Each run is a process of its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* kStretch = " --headless --answers 11 --max-frames 6600";

// Seconds of show in a frame log: the time of its last frame.
double show_seconds(const std::string& log) {
  std::ifstream in(log);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  const auto comma = last.find(',');
  return comma == std::string::npos ? 0.0 : std::stod(last.substr(comma + 1));
}

void run_stretch(benchmark::State& state, const std::string& outputs) {
  const auto dir = std::filesystem::temp_directory_path() / "retrace-bench-video";
  std::filesystem::create_directories(dir);
  const std::string log = (dir / "frames.csv").string();
  const std::string command =
      std::string(RETRACE_EXE) + kStretch + " --frame-log " + log + outputs + " >/dev/null";
  double seconds_of_show = 0, wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("retrace failed");
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    seconds_of_show += show_seconds(log);
  }
  state.counters["x_real_time"] = wall > 0 ? seconds_of_show / wall : 0;
  std::filesystem::remove_all(dir);
}

void VideoOfStretch(benchmark::State& state) {
  const auto video = std::filesystem::temp_directory_path() / "retrace-bench-video.mp4";
  run_stretch(state, " --video " + video.string());
  std::filesystem::remove(video);
}
void StretchWithoutVideo(benchmark::State& state) {
  run_stretch(state, "");
}

BENCHMARK(VideoOfStretch)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(StretchWithoutVideo)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
