#pragma once
// The frame log: one CSV line per frame,
// frame,time_s,width,height,refresh_hz,start_address,rgb_hash

#include <cstdint>
#include <cstdio>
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

  // Opens the file and writes the header line; false with `error` set when it cannot.
  bool open(const std::string& path, std::string& error);
  void write(const pc::Frame& frame);
  void close();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace host
