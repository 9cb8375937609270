#pragma once
// The frame log: one CSV line per frame,
// frame,time_s,width,height,refresh_hz,start_address,rgb_hash
//
// Lines are gathered and written whole, so the file ends on a whole line whenever the run
// stops; a write that the disk refuses half way is cut back to the last whole line.

#include <cstdint>
#include <string>

#include "pc/frame.h"

namespace host {

// 64-bit hash (XXH3) of a frame's RGB bytes, the same on every run and machine: the one the
// machine computed with the frame, or computed here for a frame that carries none.
uint64_t frame_hash(const pc::Frame& frame);

class FrameLog {
 public:
  FrameLog() = default;
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // Takes over `fd`, an empty file open for writing, and writes the header line; false with
  // `error` set when it cannot.
  bool open(int fd, const std::string& path, std::string& error);
  // Creates or empties `path` and opens it as above, for programs that run no output checks
  // of their own (tests, benchmarks).
  bool open(const std::string& path, std::string& error);
  bool is_open() const { return fd_ >= 0; }
  // Throws std::runtime_error naming the file and the cause at the first failed write.
  void write(const pc::Frame& frame);
  // Writes what is gathered and closes the file; false with `error` set when that fails.
  // Safe to call more than once.
  bool close(std::string& error);

 private:
  bool flush(std::string& error);

  int fd_ = -1;
  std::string path_;
  std::string pending_;   // whole lines not yet written
  uint64_t written_ = 0;  // bytes in the file, all of them whole lines
};

}  // namespace host
