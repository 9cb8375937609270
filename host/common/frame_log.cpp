#include "host/common/frame_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace host {

namespace {
// Enough lines per write to cost nothing, few enough to lose little to a SIGKILL.
constexpr size_t kFlushBytes = 16 * 1024;
}  // namespace

uint64_t frame_hash(const pc::Frame& frame) {
  if (frame.rgb_hash != 0) return frame.rgb_hash;
  return pc::rgb_hash(frame.rgb, static_cast<size_t>(frame.width) * frame.height * 3);
}

FrameLog::~FrameLog() {
  std::string ignored;
  close(ignored);
}

bool FrameLog::open(int fd, const std::string& path, std::string& error) {
  std::string ignored;
  close(ignored);
  fd_ = fd;
  path_ = path;
  written_ = 0;
  pending_ = "frame,time_s,width,height,refresh_hz,start_address,rgb_hash\n";
  // The header goes out at once: a file that cannot take it is refused before the show.
  if (flush(error)) return true;
  ::close(fd_);
  fd_ = -1;
  return false;
}

bool FrameLog::open(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return open(fd, path, error);
}

void FrameLog::write(const pc::Frame& frame) {
  if (fd_ < 0) return;
  char line[128];
  const int n = std::snprintf(line, sizeof line, "%" PRIu64 ",%.9f,%d,%d,%.6f,%u,%016" PRIx64 "\n",
                              frame.number, pc::to_seconds(frame.time), frame.width, frame.height,
                              frame.refresh_hz, static_cast<unsigned>(frame.start_address),
                              frame_hash(frame));
  pending_.append(line, static_cast<size_t>(n));
  std::string error;
  if (pending_.size() >= kFlushBytes && !flush(error)) throw std::runtime_error(error);
}

bool FrameLog::flush(std::string& error) {
  size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int cause = n < 0 ? errno : ENOSPC;
      // The part of a line that the disk took is cut off, so the file ends on a whole line.
      const size_t last_end = done == 0 ? std::string::npos : pending_.rfind('\n', done - 1);
      const size_t whole = last_end == std::string::npos ? 0 : last_end + 1;
      if (whole < done && ::ftruncate(fd_, static_cast<off_t>(written_ + whole)) != 0) {
        // A pipe or a device cannot be cut back; what it took stays as it is.
      }
      pending_.clear();
      ::close(fd_);
      fd_ = -1;
      error = "cannot write " + path_ + ": " + std::strerror(cause);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  written_ += done;
  pending_.clear();
  return true;
}

bool FrameLog::close(std::string& error) {
  if (fd_ < 0) return true;
  if (!flush(error)) return false;
  const int rc = ::close(fd_);
  fd_ = -1;
  if (rc != 0) {
    error = "cannot write " + path_ + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace host
