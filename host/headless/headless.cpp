/*
 * Runs the show with no window. The machine is built from the options and the outputs on top of
 * it; input comes from the given answers or else standard input, and console text is mirrored to
 * standard output. Frames pass through a small sink, sound through the outputs' own, and the
 * outputs' run gives the exit code.
 */
#include "host/headless/headless.h"

#include <unistd.h>

#include <iostream>
#include <memory>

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
  pc::Machine machine(machine_config(options));
  RunOutputs outputs(machine, options);
  // A failed check skips the opening, and either failure ends with code 2 before any input is set
  // up.
  if (!outputs.check() || !outputs.open()) return 2;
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
  // The machine gets bare pointers to the input and the sink, so both must live until the run
  // returns.
  machine.set_frame_sink(&sink);
  machine.set_audio_sink(outputs.recording_sink());
  return outputs.run(machine);
}

}  // namespace host
