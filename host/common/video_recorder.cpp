#include "host/common/video_recorder.h"

#include "host/common/screen_scale.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace host {

namespace {

bool write_all(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

VideoRecorder::~VideoRecorder() {
  if (audio_) std::fclose(audio_);
  if (encoder_.pid >= 0) wait_process(encoder_);
  if (!work_dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(work_dir_, ec);
  }
}

bool VideoRecorder::open(const std::string& path, std::string& error) {
  if (!program_available("ffmpeg", "-version")) {
    error = "--video needs the ffmpeg program (Debian package ffmpeg), which cannot be started";
    return false;
  }
  path_ = path;
  // Find out now, not after the whole show, whether the file can be written at all.
  if (std::FILE* probe = std::fopen(path.c_str(), "ab")) {
    std::fclose(probe);
  } else {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  char pattern[] = "/tmp/retrace-video-XXXXXX";
  if (!::mkdtemp(pattern)) {
    error = "cannot make a working folder for the video";
    return false;
  }
  work_dir_ = pattern;
  audio_ = std::fopen((work_dir_ + "/audio.raw").c_str(), "wb");
  // A failed encoder must show as an error, not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  encoder_ = start_process(
      {"ffmpeg",   "-nostdin", "-loglevel", "error",    "-y",      "-f",
       "rawvideo", "-pix_fmt", "rgb24",     "-s",       "960x720", "-r",
       "60",       "-i",       "pipe:0",    "-c:v",     "libx264", "-preset",
       "veryfast", "-crf",     "18",        "-pix_fmt", "yuv420p", work_dir_ + "/picture.mkv"},
      true, work_dir_ + "/encoder.log");
  if (!audio_ || encoder_.pid < 0) {
    error = "cannot start ffmpeg for --video";
    return false;
  }
  return true;
}

// Output frame k shows the latest machine frame at or before k / 60 s.
void VideoRecorder::emit_until(double seconds) {
  while (!failed_ && static_cast<double>(emitted_) / kFps < seconds) {
    failed_ = !write_all(encoder_.stdin_fd, picture_.data(), picture_.size());
    ++emitted_;
  }
}

void VideoRecorder::add_frame(const pc::Frame& frame) {
  if (!is_open()) return;
  emit_until(pc::to_seconds(frame.time));
  scale_to_screen(frame, kWidth, kHeight, picture_);
}

void VideoRecorder::add_audio(const int16_t* samples, size_t frames) {
  if (audio_) std::fwrite(samples, sizeof(int16_t) * 2, frames, audio_);
}

bool VideoRecorder::finish(double end_seconds, std::string& error) {
  if (!is_open()) return true;
  emit_until(end_seconds);
  std::fclose(audio_);
  audio_ = nullptr;
  if (wait_process(encoder_) != 0 || failed_) {
    error = "ffmpeg failed to encode the video (see " + work_dir_ + "/encoder.log)";
    work_dir_.clear();  // keep the log
    return false;
  }
  ChildProcess mux = start_process({"ffmpeg",
                                    "-nostdin",
                                    "-loglevel",
                                    "error",
                                    "-y",
                                    "-i",
                                    work_dir_ + "/picture.mkv",
                                    "-f",
                                    "s16le",
                                    "-ar",
                                    "44100",
                                    "-ac",
                                    "2",
                                    "-i",
                                    work_dir_ + "/audio.raw",
                                    "-map",
                                    "0:v",
                                    "-map",
                                    "1:a",
                                    "-c:v",
                                    "copy",
                                    "-c:a",
                                    "aac",
                                    "-b:a",
                                    "192k",
                                    path_},
                                   false, work_dir_ + "/mux.log");
  if (wait_process(mux) != 0) {
    error = "ffmpeg failed to write " + path_ + " (see " + work_dir_ + "/mux.log)";
    work_dir_.clear();
    return false;
  }
  return true;
}

}  // namespace host
