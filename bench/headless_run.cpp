// The whole show headless, as `retrace --headless --answers A --frame-log F` runs it: every
// frame scanned out (when it changed), hashed and logged. Each run reports `x_real_time`, the
// show's virtual seconds per second of wall time.
//
// The show's scenes keep their counters for the life of the program, so each run is a process
// of its own: the executable, or a child process running the show with the machine's change
// tracking switched off (every frame scanned and hashed), to show what tracking saves.
// RETRACE_COMPARE_EXE names another build of the executable to run the same way in the same
// session, for before/after ratios.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "host/common/console_io.h"
#include "host/common/frame_log.h"
#include "host/common/show_runner.h"
#include "pc/machine.h"

namespace {

std::string temp_file(const std::string& name) {
  return "/tmp/retrace-bench-" + std::to_string(getpid()) + "-" + name;
}

// The time of the last frame in a frame log: the show's length in virtual time.
double show_seconds(const std::string& log) {
  std::ifstream in(log);
  std::string line, last;
  while (std::getline(in, line)) {
    if (!line.empty()) last = line;
  }
  const size_t comma = last.find(',');
  if (comma == std::string::npos) return 0;
  try {
    return std::stod(last.substr(comma + 1));
  } catch (const std::exception&) {
    return 0;
  }
}

void report(benchmark::State& state, double show_s, double wall_s) {
  state.counters["show_s"] = show_s;
  state.counters["x_real_time"] = wall_s > 0 ? show_s / wall_s : 0;
}

void run_executable(benchmark::State& state, const std::string& exe, const char* answers,
                    const std::string& extra = "") {
  const std::string log = temp_file("frames.csv");
  const std::string command =
      exe + " --headless --answers " + answers + " --frame-log " + log + extra + " >/dev/null";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("retrace failed");
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    report(state, show_seconds(log), wall.count());
  }
  std::remove(log.c_str());
}

// In a child process: the show with the card on a machine configured as `config`, every frame
// logged; exits with the show's code.
[[noreturn]] void show_in_child(const pc::MachineConfig& config, const std::string& log) {
  struct Sink : pc::FrameSink {
    host::FrameLog log;
    void on_frame(const pc::Frame& frame) override { log.write(frame); }
  };
  int code = 3;
  {
    pc::Machine machine(config);
    host::ScriptedInput input("11");
    machine.dos().set_input(&input);
    Sink sink;
    std::string error;
    if (sink.log.open(log, error)) {
      machine.set_frame_sink(&sink);
      code = host::run_show(machine);
    }
  }
  _exit(code);
}

void run_in_child(benchmark::State& state, const pc::MachineConfig& config) {
  const std::string log = temp_file("child-frames.csv");
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) show_in_child(config, log);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      state.SkipWithError("show run failed");
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    report(state, show_seconds(log), wall.count());
  }
  std::remove(log.c_str());
}

void WholeShowWithoutCard(benchmark::State& state) {
  run_executable(state, RETRACE_EXE, "2");
}
void WholeShowWithCard(benchmark::State& state) {
  run_executable(state, RETRACE_EXE, "11");
}
// With the sound resampled to 44.1 kHz and written as a WAV file besides.
void WholeShowWithCardAndWav(benchmark::State& state) {
  const std::string wav = temp_file("show.wav");
  run_executable(state, RETRACE_EXE, "11", " --wav " + wav);
  std::remove(wav.c_str());
}
void WholeShowWithCardInProcessTracked(benchmark::State& state) {
  run_in_child(state, pc::MachineConfig{});
}
void WholeShowWithCardInProcessUntracked(benchmark::State& state) {
  pc::MachineConfig config;
  config.track_changes = false;
  run_in_child(state, config);
}
void CompareExecutableWithCard(benchmark::State& state) {
  const char* exe = std::getenv("RETRACE_COMPARE_EXE");
  if (!exe || !*exe) {
    state.SkipWithError("RETRACE_COMPARE_EXE not set");
    for (auto _ : state) {
    }
    return;
  }
  run_executable(state, exe, "11");
}

BENCHMARK(WholeShowWithoutCard)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(WholeShowWithCard)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(WholeShowWithCardAndWav)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(WholeShowWithCardInProcessTracked)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(WholeShowWithCardInProcessUntracked)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(CompareExecutableWithCard)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
