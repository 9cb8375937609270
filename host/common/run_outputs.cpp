/*
 * Drives the recording side of a run: each frame goes to the log, the pictures and the video, and
 * the sound goes through resampler_ to the WAV and the video. check() and open() prepare the
 * outputs, and run() plays the show and closes them. During the show, on_frame() reports a failed
 * output by throwing std::runtime_error, which run() turns into a message and exit code 1, while
 * StopRun ends the show with a chosen code.
 */
#include "host/common/run_outputs.h"

#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "host/common/show_runner.h"
#include "png/png_writer.h"

namespace host {

namespace {

bool report(bool ok, const std::string& error) {
  if (!ok) std::fprintf(stderr, "retrace: %s\n", error.c_str());
  return ok;
}

}  // namespace

bool RunOutputs::check() {
  std::string error;
  return report(check_all(error), error);
}

bool RunOutputs::open() {
  std::string error;
  return report(open_all(error), error);
}

bool RunOutputs::check_all(std::string& error) {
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
    if (frames_.empty()) {
      error = "--frame-list selects no frame";
      return false;
    }
    // Frames below the limit are run: with --max-frames 100, a selection starting at 99 passes and
    // one starting at 100 is refused.
    if (options_.max_frames && frames_.first() >= *options_.max_frames) {
      error = "--frame-list selects no frame of the " + std::to_string(*options_.max_frames) +
              " that --max-frames lets run";
      return false;
    }
  }
  return files_.check(error);
}

bool RunOutputs::open_all(std::string& error) {
  // A pipe whose reader is gone shows as a failed write, reported like any other.
  std::signal(SIGPIPE, SIG_IGN);
  // Comes first, since the take calls below hand out descriptors that only exist after it.
  if (!files_.open(error)) return false;
  if (!options_.frame_log.empty() &&
      !log_.open(files_.take_frame_log(), options_.frame_log, error)) {
    return false;
  }
  if (!options_.wav.empty() && !wav_.open(files_.take_wav(), options_.wav, 44100, error)) {
    return false;
  }
  if (!options_.video.empty()) {
    video_ = std::make_unique<VideoRecorder>();
    // The recorder gets the path, not a descriptor; files_ keeps its own descriptor of the video
    // until it is destroyed.
    if (!video_->open(options_.video, options_.video_fps, error)) return false;
  }
  return true;
}

// The outputs come before the stop tests, so the frame at which a run ends is still recorded.
void RunOutputs::on_frame(const pc::Frame& frame) {
  ++frames_seen_;
  log_.write(frame);
  if (!frames_.empty() && frames_.contains(frame.number)) write_picture(frame);
  if (video_ && !video_->add_frame(frame)) throw std::runtime_error(video_->failure());
  // Sends every key that is due by this frame, several in one go if need be. next_key_ only moves
  // forward, so each event is sent once, and the loop relies on keys_ being in frame order.
  while (next_key_ < keys_.size() && keys_[next_key_].frame <= frame.number) {
    machine_.keyboard().key_event(keys_[next_key_++].scan_code);
  }
  if (progress_) show_progress(frame);
  throw_if_stopped();
  // With --max-frames 100 the run ends at frame 99, the hundredth, with exit code 0.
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
  // Runs even after a failure, so that the files are closed; the earlier error is the one
  // reported.
  if (!finish(finish_error) && error.empty()) error = finish_error;
  if (!error.empty()) {
    std::fprintf(stderr, "retrace: %s\n", error.c_str());
    return 1;
  }
  // Looked at after the outputs are finished, so an interrupted run keeps its recordings. SIGINT,
  // signal 2, gives 130.
  if (const int signal = stop_signal()) return 128 + signal;
  // The show's length is known only now, so a list that starts beyond its last frame could not be
  // refused in check_all().
  if (code == 0 && !frames_.empty() && pictures_written_ == 0) {
    std::fprintf(stderr, "retrace: --frame-list selects none of the show's %" PRIu64 " frames\n",
                 frames_seen_);
    return 1;
  }
  return code;
}

void RunOutputs::on_audio(const int16_t* samples, size_t frames) {
  wav_.write(samples, frames);
  // A failed recording ends the run at the next frame, with its cause.
  if (video_) video_->add_audio(samples, frames);
}

// Closes every output even when one fails; `error` keeps the first failure.
bool RunOutputs::finish(std::string& error) {
  if (progress_shown_) std::fputs("\r\033[K", stderr);
  bool ok = log_.close(error);
  std::string wav_error;
  if (!wav_.close(wav_error) && ok) {
    ok = false;
    error = wav_error;
  }
  if (video_) {
    if (progress_) std::fputs("retrace: writing the video...\n", stderr);
    std::string video_error;
    // The machine's current time tells the recorder where the show ended, which may be later than
    // the last frame.
    if (!video_->finish(pc::to_seconds(machine_.now()), video_error) && ok) {
      ok = false;
      error = video_error;
    }
    video_.reset();
  }
  return ok;
}

void RunOutputs::write_picture(const pc::Frame& frame) {
  // The longest name fits: 6 characters, up to 20 digits, 4 for the extension and the terminator
  // make 31.
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06" PRIu64 ".png", frame.number);
  std::string error;
  const std::string path = (std::filesystem::path(options_.frames_dir) / name).string();
  if (!png::write_rgb(path, frame.width, frame.height, frame.rgb, error, png::Compression::Fast)) {
    throw std::runtime_error(error);
  }
  ++pictures_written_;
}

void RunOutputs::show_progress(const pc::Frame& frame) {
  const auto now = std::chrono::steady_clock::now();
  // At most four updates a second, however fast the frames come.
  if (now - last_progress_ < std::chrono::milliseconds(250)) return;
  last_progress_ = now;
  progress_shown_ = true;
  std::fprintf(stderr, "\rframe %" PRIu64 ", %.1f s of show\033[K", frame.number,
               pc::to_seconds(frame.time));
}

}  // namespace host
