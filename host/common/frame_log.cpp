#include "host/common/frame_log.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>

namespace host {

uint64_t frame_hash(const pc::Frame& frame) {
  if (frame.rgb_hash != 0) return frame.rgb_hash;
  return pc::rgb_hash(frame.rgb, static_cast<size_t>(frame.width) * frame.height * 3);
}

FrameLog::~FrameLog() {
  close();
}

bool FrameLog::open(const std::string& path, std::string& error) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  std::fputs("frame,time_s,width,height,refresh_hz,start_address,rgb_hash\n", file_);
  return true;
}

void FrameLog::write(const pc::Frame& frame) {
  if (!file_) return;
  std::fprintf(file_, "%" PRIu64 ",%.9f,%d,%d,%.6f,%u,%016" PRIx64 "\n", frame.number,
               pc::to_seconds(frame.time), frame.width, frame.height, frame.refresh_hz,
               static_cast<unsigned>(frame.start_address), frame_hash(frame));
}

void FrameLog::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace host
