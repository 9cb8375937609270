#pragma once
// What both front ends do with each frame and with the sound besides showing them: the frame
// log, PNG frames, the scripted keys, --max-frames, the video recording and a progress line.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "host/common/audio_resampler.h"
#include "host/common/audio_wav_writer.h"
#include "host/common/frame_log.h"
#include "host/common/frame_selection.h"
#include "host/common/key_script.h"
#include "host/common/options.h"
#include "host/common/output_files.h"
#include "host/common/video_recorder.h"
#include "pc/machine.h"

namespace host {

class RunOutputs {
 public:
  RunOutputs(pc::Machine& machine, const Options& options)
      : machine_(machine), options_(options), files_(options) {}

  // A run starts in two steps. check() parses the scripts and looks at every output without
  // creating or changing any; a front end then checks its own devices, and only then calls
  // open(), which creates, locks and empties the files. Each gives false, with one line on
  // standard error, when the run cannot go ahead.
  bool check();
  bool open();
  // At each frame; throws StopRun when the run must end.
  void on_frame(const pc::Frame& frame);
  // The sink that takes the machine's sound into the WAV and the video, resampled to
  // 44.1 kHz; nullptr when neither is asked for.
  pc::AudioSink* recording_sink() { return recording() ? &resampler_ : nullptr; }

  // Runs the show (run_show), then hands on the sound up to the end and closes every file.
  // Returns the show's exit code, 128 + the signal after a stop signal, or 1 when an output
  // failed (reported on standard error).
  int run(pc::Machine& machine);

  void set_progress(bool on) { progress_ = on; }

 private:
  bool check_all(std::string& error);
  bool open_all(std::string& error);
  bool recording() const { return !options_.wav.empty() || !options_.video.empty(); }
  void on_audio(const int16_t* samples, size_t frames);
  bool finish(std::string& error);
  void write_picture(const pc::Frame& frame);
  void show_progress(const pc::Frame& frame);

  pc::Machine& machine_;
  const Options& options_;
  OutputFiles files_;
  std::vector<KeyEvent> keys_;
  size_t next_key_ = 0;
  FrameSelection frames_;
  uint64_t pictures_written_ = 0;
  uint64_t frames_seen_ = 0;
  FrameLog log_;
  std::unique_ptr<VideoRecorder> video_;
  WavWriter wav_;
  ResamplingSink resampler_{
      [this](const int16_t* samples, size_t frames) { on_audio(samples, frames); }};
  bool progress_ = false;
  bool progress_shown_ = false;
  std::chrono::steady_clock::time_point last_progress_{};
};

}  // namespace host
