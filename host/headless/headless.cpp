#include "host/headless/headless.h"

#include <unistd.h>

#include <iostream>
#include <memory>
#include <stdexcept>

#include "host/common/audio_resampler.h"
#include "host/common/console_io.h"
#include "host/common/run_outputs.h"
#include "host/common/show_runner.h"

namespace host {

namespace {

class HeadlessSink : public pc::FrameSink {
 public:
  explicit HeadlessSink(RunOutputs& outputs) : outputs_(outputs) {}
  void on_frame(const pc::Frame& frame) override { outputs_.on_frame(frame); }

 private:
  RunOutputs& outputs_;
};

}  // namespace

int run_headless(const Options& options) {
  pc::MachineConfig config;
  config.gus_port = options.gus_port;
  pc::Machine machine(config);
  RunOutputs outputs(machine, options);
  std::string error;
  if (!outputs.prepare(error)) {
    std::cerr << "retrace: " << error << "\n";
    return 2;
  }
  outputs.set_progress(isatty(STDERR_FILENO) != 0);

  std::unique_ptr<pc::ConsoleInput> input;
  if (options.answers) {
    input = std::make_unique<ScriptedInput>(*options.answers);
  } else {
    input = std::make_unique<StdinInput>();
  }
  machine.dos().set_input(input.get());
  machine.dos().set_mirror(&mirror_to_stdout);
  HeadlessSink sink(outputs);
  machine.set_frame_sink(&sink);
  ResamplingSink audio(
      [&](const int16_t* samples, size_t frames) { outputs.on_audio(samples, frames); });
  if (!options.wav.empty() || !options.video.empty()) machine.set_audio_sink(&audio);

  install_stop_signals();
  int code = 0;
  try {
    code = run_show(machine);
    // The sound up to the moment the run ended, and what the resampler still holds.
    machine.flush_audio();
    audio.finish();
  } catch (const std::runtime_error& e) {
    std::string ignored;
    outputs.finish(ignored);
    std::cerr << "retrace: " << e.what() << "\n";
    return 1;
  }
  if (!outputs.finish(error)) {
    std::cerr << "retrace: " << error << "\n";
    return 1;
  }
  return code;
}

}  // namespace host
