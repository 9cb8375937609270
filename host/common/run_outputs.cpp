#include "host/common/run_outputs.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "host/common/png_writer.h"
#include "host/common/show_runner.h"

namespace host {

bool RunOutputs::prepare() {
  std::string error;
  if (open_all(error)) return true;
  std::fprintf(stderr, "retrace: %s\n", error.c_str());
  return false;
}

bool RunOutputs::open_all(std::string& error) {
  try {
    keys_ = parse_key_script(options_.keys);
    frames_ = FrameSelection::parse(options_.frame_list, options_.frame_step);
  } catch (const std::invalid_argument& e) {
    error = e.what();
    return false;
  }
  // A video name that cannot work is refused before any file is created or truncated.
  if (!options_.video.empty() && !VideoRecorder::check_path(options_.video, error)) return false;
  if (!options_.frames_dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options_.frames_dir, ec);
    if (ec) {
      error = "cannot create " + options_.frames_dir + ": " + ec.message();
      return false;
    }
  }
  if (!options_.frame_log.empty() && !log_.open(options_.frame_log, error)) return false;
  if (!options_.wav.empty() && !wav_.open(options_.wav, 44100, error)) return false;
  if (!options_.video.empty()) {
    video_ = std::make_unique<VideoRecorder>();
    if (!video_->open(options_.video, options_.video_fps, error)) return false;
  }
  return true;
}

void RunOutputs::on_frame(const pc::Frame& frame) {
  log_.write(frame);
  if (!frames_.empty() && frames_.contains(frame.number)) write_picture(frame);
  if (video_ && !video_->add_frame(frame)) throw std::runtime_error(video_->failure());
  while (next_key_ < keys_.size() && keys_[next_key_].frame <= frame.number) {
    machine_.keyboard().key_event(keys_[next_key_++].scan_code);
  }
  if (progress_) show_progress(frame);
  if (stop_requested()) throw StopRun{130};
  if (options_.max_frames && frame.number + 1 >= *options_.max_frames) throw StopRun{0};
}

int RunOutputs::run(pc::Machine& machine) {
  install_stop_signals();
  int code = 0;
  std::string error;
  try {
    code = run_show(machine);
    // The sound up to the moment the run ended, and what the resampler still holds.
    machine.flush_audio();
    if (recording()) resampler_.finish();
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  std::string finish_error;
  if (!finish(finish_error) && error.empty()) error = finish_error;
  if (!error.empty()) {
    std::fprintf(stderr, "retrace: %s\n", error.c_str());
    return 1;
  }
  return code;
}

void RunOutputs::on_audio(const int16_t* samples, size_t frames) {
  wav_.write(samples, frames);
  // A failed recording ends the run at the next frame, with its cause.
  if (video_) video_->add_audio(samples, frames);
}

bool RunOutputs::finish(std::string& error) {
  if (progress_shown_) std::fputs("\r\033[K", stderr);
  log_.close();
  wav_.close();
  if (video_) {
    if (progress_) std::fputs("retrace: writing the video...\n", stderr);
    const bool ok = video_->finish(pc::to_seconds(machine_.now()), error);
    video_.reset();
    return ok;
  }
  return true;
}

void RunOutputs::write_picture(const pc::Frame& frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06" PRIu64 ".png", frame.number);
  std::string error;
  const std::string path = (std::filesystem::path(options_.frames_dir) / name).string();
  if (!write_rgb_png(path, frame.width, frame.height, frame.rgb, error)) {
    throw std::runtime_error(error);
  }
}

void RunOutputs::show_progress(const pc::Frame& frame) {
  const auto now = std::chrono::steady_clock::now();
  if (now - last_progress_ < std::chrono::milliseconds(250)) return;
  last_progress_ = now;
  progress_shown_ = true;
  std::fprintf(stderr, "\rframe %" PRIu64 ", %.1f s of show\033[K", frame.number,
               pc::to_seconds(frame.time));
}

}  // namespace host
