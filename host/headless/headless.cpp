#include "host/headless/headless.h"

#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "host/common/console_io.h"
#include "host/common/frame_log.h"
#include "host/common/frame_selection.h"
#include "host/common/key_script.h"
#include "host/common/png_writer.h"
#include "host/common/show_runner.h"

namespace host {

namespace {

// Everything that leaves the machine at a retrace: the log line, the picture, the scripted
// keys for the frame that begins, the stop conditions and a progress line.
class HeadlessOutput : public pc::FrameSink {
 public:
  HeadlessOutput(pc::Machine& machine, const Options& options, std::vector<KeyEvent> keys,
                 FrameSelection frames, FrameLog* log)
      : machine_(machine),
        options_(options),
        keys_(std::move(keys)),
        frames_(std::move(frames)),
        log_(log),
        progress_(isatty(STDERR_FILENO) != 0),
        started_(std::chrono::steady_clock::now()),
        last_progress_(started_) {}

  void on_frame(const pc::Frame& frame) override {
    if (log_) log_->write(frame);
    if (!frames_.empty() && frames_.contains(frame.number)) write_picture(frame);
    while (next_key_ < keys_.size() && keys_[next_key_].frame <= frame.number) {
      machine_.keyboard().key_event(keys_[next_key_++].scan_code);
    }
    if (progress_) show_progress(frame);
    if (stop_requested()) throw StopRun{130};
    if (options_.max_frames && frame.number + 1 >= *options_.max_frames) throw StopRun{0};
  }

  void finish() const {
    if (progress_) std::fputs("\r\033[K", stderr);
  }

 private:
  void write_picture(const pc::Frame& frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06" PRIu64 ".png", frame.number);
    std::string error;
    const std::string path = (std::filesystem::path(options_.frames_dir) / name).string();
    if (!write_rgb_png(path, frame.width, frame.height, frame.rgb, error)) {
      throw std::runtime_error(error);
    }
  }

  void show_progress(const pc::Frame& frame) {
    const auto now = std::chrono::steady_clock::now();
    if (now - last_progress_ < std::chrono::milliseconds(250)) return;
    last_progress_ = now;
    std::fprintf(stderr, "\rframe %" PRIu64 ", %.1f s of show\033[K", frame.number,
                 pc::to_seconds(frame.time));
  }

  pc::Machine& machine_;
  const Options& options_;
  std::vector<KeyEvent> keys_;
  size_t next_key_ = 0;
  FrameSelection frames_;
  FrameLog* log_;
  bool progress_;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point last_progress_;
};

}  // namespace

int run_headless(const Options& options) {
  std::vector<KeyEvent> keys;
  FrameSelection frames;
  try {
    keys = parse_key_script(options.keys);
    frames = FrameSelection::parse(options.frame_list, options.frame_step);
  } catch (const std::invalid_argument& e) {
    std::cerr << "retrace: " << e.what() << "\n";
    return 2;
  }
  if (!options.frames_dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.frames_dir, ec);
    if (ec) {
      std::cerr << "retrace: cannot create " << options.frames_dir << ": " << ec.message() << "\n";
      return 2;
    }
  }
  FrameLog log;
  std::string error;
  if (!options.frame_log.empty() && !log.open(options.frame_log, error)) {
    std::cerr << "retrace: " << error << "\n";
    return 2;
  }

  pc::MachineConfig config;
  config.gus_port = options.gus_port;
  pc::Machine machine(config);
  std::unique_ptr<pc::ConsoleInput> input;
  if (options.answers) {
    input = std::make_unique<ScriptedInput>(*options.answers);
  } else {
    input = std::make_unique<StdinInput>();
  }
  machine.dos().set_input(input.get());
  machine.dos().set_mirror(&mirror_to_stdout);
  HeadlessOutput output(machine, options, std::move(keys), std::move(frames),
                        options.frame_log.empty() ? nullptr : &log);
  machine.set_frame_sink(&output);

  install_stop_signals();
  int code = 0;
  try {
    code = run_show(machine);
  } catch (const std::runtime_error& e) {
    output.finish();
    std::cerr << "retrace: " << e.what() << "\n";
    return 1;
  }
  output.finish();
  log.close();
  return code;
}

}  // namespace host
