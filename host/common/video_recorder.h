#pragma once
// --video: the show with its sound as an H.264 and AAC video file, encoded in this process.
//
// Every frame that differs from the one before becomes a picture at the frame's own time (a
// variable rate: 70.086, 59.713 or 59.940 Hz as the mode in force runs), lasting until the
// next; with a constant rate asked for, each output tick shows the latest frame at or before
// it. Frames are scaled to a 1280 x 960 picture (the 4:3 screen) by whole pixels.
//
// The show's thread only copies a changed frame and hands it on: converting, encoding and
// writing run on other threads, a bounded number of frames behind.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/common/bounded_queue.h"
#include "host/common/video_codecs.h"
#include "host/common/video_file.h"
#include "host/common/video_picture.h"
#include "pc/frame.h"

struct AVFormatContext;

namespace host {

class VideoRecorder {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 960;

  VideoRecorder();
  VideoRecorder(const VideoRecorder&) = delete;
  VideoRecorder& operator=(const VideoRecorder&) = delete;
  // Finishes the file if finish() was not called, so that it stays playable.
  ~VideoRecorder();

  // Whether `path` names a container this recorder writes; false with `error` set. Touches
  // no file.
  static bool check_path(const std::string& path, std::string& error);

  // Checks the name, creates the file and starts the encoders; `fps` 0 gives every frame at
  // its own time stamp, otherwise a constant rate. False with `error` set.
  bool open(const std::string& path, int fps, std::string& error);
  bool is_open() const { return muxer_ != nullptr; }

  // At each frame, in time order. False once the recording has failed (see finish()).
  bool add_frame(const pc::Frame& frame);
  // 44.1 kHz stereo 16-bit samples from time 0 on, following on from the previous call.
  // False once the recording has failed.
  bool add_audio(const int16_t* samples, size_t frames);
  // Ends the recording at `end_seconds` of virtual time: the pictures and sound handed in so
  // far are encoded and the file is closed. Also the way to stop early (an interrupt): what
  // was recorded up to then is a complete file. False with `error` set when anything failed.
  bool finish(double end_seconds, std::string& error);
  // The first failure, once add_frame or add_audio has returned false.
  std::string failure();

 private:
  struct Rgb {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    pc::Time time = 0;
  };
  struct Picture {
    FramePtr frame;
    pc::Time time = 0;
  };

  bool open_streams(const std::string& path, int fps, std::string& error);
  void convert_pictures();
  void encode_pictures();
  void encode_sound();
  bool place(Picture picture);
  bool emit_ticks_before(pc::Time until);
  bool make_black();
  bool send_picture(AVFrame* frame, int64_t pts);
  bool drain(AVCodecContext* encoder, int stream, AVPacket* packet, bool flushing);
  void fail(const std::string& error);
  void stop_threads();
  int64_t to_pts(pc::Time time) const;

  int fps_ = 0;
  VideoFile file_;
  AVFormatContext* muxer_ = nullptr;
  CodecContextPtr picture_encoder_;
  CodecContextPtr sound_encoder_;
  std::mutex mux_mutex_;

  // Frames from the show, and the free buffers they are copied into.
  BoundedQueue<std::unique_ptr<Rgb>> free_rgb_;
  BoundedQueue<std::unique_ptr<Rgb>> rgb_;
  // Converted pictures and free ones.
  BoundedQueue<Picture> free_pictures_;
  BoundedQueue<Picture> pictures_;
  BoundedQueue<std::vector<int16_t>> sound_;
  std::vector<int16_t> pending_sound_;
  bool sent_frame_ = false;

  VideoPicture converter_{kWidth, kHeight};
  std::vector<std::thread> threads_;
  std::atomic<bool> failed_{false};
  std::mutex error_mutex_;
  std::string error_;
  pc::Time end_time_ = 0;
  pc::Time last_frame_time_ = 0;
  // Picture thread only: its packet, how long each picture sent lasts (by its time stamp,
  // once known), the last time stamp, and at a constant rate the picture in force, the next
  // tick and the black shown before the first frame.
  PacketPtr picture_packet_;
  std::map<int64_t, int64_t> durations_;
  int64_t last_pts_ = -1;
  Picture current_;
  int64_t tick_ = 0;
  FramePtr black_;
};

}  // namespace host
