/*
 * Builds the machine, its outputs and the window's parts, connects them and runs the machine.
 * Control then comes back through the sinks: each frame waits for its time, handles the window's
 * requests, is shown and goes to the outputs, while sound goes to the audio device and to a
 * recording if there is one. The parts are locals of run_window that the machine reaches by
 * pointer, so they must live until the run returns.
 */
#include "host/window/window.h"

#include <iostream>

#include "host/common/console_io.h"
#include "host/common/run_outputs.h"
#include "host/common/show_runner.h"
#include "host/window/audio.h"
#include "host/window/console_input.h"
#include "host/window/display.h"
#include "host/window/input.h"
#include "host/window/pacing.h"
#include "host/window/screenshot.h"
#include "host/window/video.h"

namespace host {

namespace {

// Each frame and each block of sound, handed to the window's parts in turn.
class WindowFrontEnd : public pc::FrameSink, public pc::AudioSink {
 public:
  WindowFrontEnd(WindowVideo& video, WindowAudio& audio, WindowInput& input, RunOutputs& outputs)
      : video_(video), audio_(audio), input_(input), outputs_(outputs) {}

  void on_frame(const pc::Frame& frame) override {
    // The wait comes first, so that the input polled and the time given to present() are current
    // when the frame is due.
    const auto now = pacer_.wait_for(frame.time);
    const WindowRequests requests = input_.poll();
    if (requests.fullscreen) video_.toggle_fullscreen();
    // Handled before present(), so a lost picture can be restored with this very frame.
    if (requests.redraw) video_.redraw();
    if (requests.screenshot) save_screenshot(frame);
    video_.present(frame, now);
    throw_if_stopped();
    outputs_.on_frame(frame);
    // Thrown last, so the frame during which the window was closed has still been passed to the
    // outputs.
    if (requests.close) throw StopRun{0};
  }

  void on_audio(const int16_t* samples, size_t frames, double rate_hz) override {
    audio_.play(samples, frames, rate_hz);
    if (pc::AudioSink* recording = outputs_.recording_sink()) {
      recording->on_audio(samples, frames, rate_hz);
    }
  }

 private:
  WindowVideo& video_;
  WindowAudio& audio_;
  WindowInput& input_;
  RunOutputs& outputs_;
  Pacer pacer_;
};

}  // namespace

int run_window(const Options& options) {
  pc::Machine machine(machine_config(options));
  RunOutputs outputs(machine, options);
  if (!outputs.check()) return 2;

  // The display and the window before any output is opened: no output file is touched when
  // there is none.
  DisplayConnection display;
  // Declared after the display connection and so destroyed before it, as the window needs the
  // connection.
  WindowVideo video;
  std::string error;
  // The window is tried only once the display is open, so error holds the message of the step that
  // failed.
  if (!display.open(error) || !video.open(error)) {
    std::cerr << "retrace: " << error << "\n";
    return 2;
  }
  WindowAudio audio;
  audio.open();
  if (!outputs.open()) return 2;

  WindowInput input(machine.keyboard());
  WindowConsoleInput console(machine, input, options.answers.value_or(""));
  WindowFrontEnd front_end(video, audio, input, outputs);
  machine.dos().set_input(&console);
  machine.dos().set_mirror(&mirror_to_stdout);
  machine.set_frame_sink(&front_end);
  machine.set_audio_sink(&front_end);
  // The window stays hidden until here, so the failures above never flash an empty window.
  video.show();
  return outputs.run(machine);
}

}  // namespace host
