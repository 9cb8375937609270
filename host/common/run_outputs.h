#pragma once
// What both front ends do with each frame and with the sound besides showing them: the frame
// log, PNG frames, the scripted keys, --max-frames, the video recording and a progress line.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "host/common/audio_wav_writer.h"
#include "host/common/frame_log.h"
#include "host/common/frame_selection.h"
#include "host/common/key_script.h"
#include "host/common/options.h"
#include "host/common/video_recorder.h"
#include "pc/machine.h"

namespace host {

class RunOutputs {
 public:
  RunOutputs(pc::Machine& machine, const Options& options) : machine_(machine), options_(options) {}

  // Parses the scripts and opens every output file; false with `error` set when one cannot be.
  bool prepare(std::string& error);
  // At each frame; throws StopRun when the run must end.
  void on_frame(const pc::Frame& frame);
  // 44.1 kHz stereo samples of the show's sound.
  void on_audio(const int16_t* samples, size_t frames);
  // Closes everything; false with `error` set when a file could not be finished.
  bool finish(std::string& error);

  void set_progress(bool on) { progress_ = on; }

 private:
  void write_picture(const pc::Frame& frame);
  void show_progress(const pc::Frame& frame);

  pc::Machine& machine_;
  const Options& options_;
  std::vector<KeyEvent> keys_;
  size_t next_key_ = 0;
  FrameSelection frames_;
  FrameLog log_;
  std::unique_ptr<VideoRecorder> video_;
  WavWriter wav_;
  bool progress_ = false;
  bool progress_shown_ = false;
  std::chrono::steady_clock::time_point last_progress_{};
};

}  // namespace host
