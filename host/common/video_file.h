#pragma once
// The file a video is written to, opened by this program as the plain path it is given.
//
// libavformat would read a name as a URL (`pipe:1.mkv`, `file:x`, `http:...`) or a numbered
// pattern; here it only ever sees an I/O context over our own descriptor, and the container is
// chosen from the name's extension among the ones that hold H.264 with AAC.

#include <string>

struct AVIOContext;

namespace host {

// The libavformat muxer for the extension of `path` (".mp4", ".mkv", ...), or nullptr; then
// `error` says which extensions are understood.
const char* video_muxer_for(const std::string& path, std::string& error);

class VideoFile {
 public:
  VideoFile() = default;
  VideoFile(const VideoFile&) = delete;
  VideoFile& operator=(const VideoFile&) = delete;
  ~VideoFile();

  // Creates or truncates the file; false with `error` naming the path and the cause.
  bool open(const std::string& path, std::string& error);
  AVIOContext* io() const { return io_; }
  // "cannot write PATH: CAUSE" for a failure of libavformat with code `averror`, naming the
  // system's cause when a write or seek of ours failed.
  std::string describe_failure(int averror) const;
  // Flushes and closes; false with `error` set when anything written was lost.
  bool close(std::string& error);

 private:
  static int write_packet(void* opaque, uint8_t* data, int size);
  static int64_t seek(void* opaque, int64_t offset, int whence);

  std::string path_;
  int fd_ = -1;
  int errno_ = 0;  // the first failure of a write or seek
  AVIOContext* io_ = nullptr;
};

}  // namespace host
