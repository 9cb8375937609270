#pragma once
// --video: the show with its sound as an ordinary video file, through the ffmpeg program.
//
// Frames are scaled to a 960 x 720 picture (the 4:3 screen) and sampled at a steady 60 fps by
// their virtual time; the picture is encoded while the show runs, the sound is kept as raw
// 44.1 kHz samples beside it, and both are joined into the file when the run ends.

#include <cstdint>
#include <string>
#include <vector>

#include "host/common/process.h"
#include "pc/frame.h"

namespace host {

class VideoRecorder {
 public:
  static constexpr int kWidth = 960;
  static constexpr int kHeight = 720;
  static constexpr int kFps = 60;

  ~VideoRecorder();

  // Checks for ffmpeg and starts the encoder; false with `error` set when it cannot.
  bool open(const std::string& path, std::string& error);
  bool is_open() const { return encoder_.pid >= 0; }

  void add_frame(const pc::Frame& frame);
  // 44.1 kHz stereo 16-bit samples, following on from the previous call.
  void add_audio(const int16_t* samples, size_t frames);
  // Writes the file; false with `error` set when ffmpeg failed.
  bool finish(double end_seconds, std::string& error);

 private:
  void emit_until(double seconds);

  std::string path_;
  std::string work_dir_;
  ChildProcess encoder_;
  std::FILE* audio_ = nullptr;
  std::vector<uint8_t> picture_ = std::vector<uint8_t>(size_t{kWidth} * kHeight * 3, 0);
  uint64_t emitted_ = 0;
  bool failed_ = false;
};

}  // namespace host
