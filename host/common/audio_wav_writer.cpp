/*
 * Streams 16-bit stereo PCM to a descriptor behind a 44-byte RIFF/WAVE header. Opening writes a
 * header that declares no samples; each write appends a block and then rewrites both size fields
 * from data_bytes_, and closing does so once more. fd_ carries the state: at -1 nothing is open,
 * and writing or closing does nothing.
 */
#include "host/common/audio_wav_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace host {

namespace {

static_assert(std::endian::native == std::endian::little, "WAV samples are written as stored");

constexpr size_t kHeaderBytes = 44;
// The RIFF size fields hold 32 bits; a longer recording keeps the largest size they can.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - (kHeaderBytes - 8);

// RIFF numbers go low byte first: 44100 (AC44h) becomes 44 AC, and through put32 44 AC 00 00.
void put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
  put16(p, v & 0xFFFF);
  put16(p + 2, v >> 16);
}

// One write(2) may take only part of the block, so the rest is offered again. On false, errno
// still holds the cause for the caller's message.
bool write_all(int fd, const uint8_t* p, size_t n) {
  while (n > 0) {
    const ssize_t done = ::write(fd, p, n);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += done;
    n -= static_cast<size_t>(done);
  }
  return true;
}

}  // namespace

bool WavWriter::open(const std::string& path, int rate_hz, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return open(fd, path, rate_hz, error);
}

bool WavWriter::open(int fd, const std::string& path, int rate_hz, std::string& error) {
  // Finishes a recording still open, since fd_ and path_ are about to be overwritten.
  close();
  fd_ = fd;
  path_ = path;
  seekable_ = ::lseek(fd_, 0, SEEK_CUR) >= 0;
  data_bytes_ = 0;
  uint8_t h[kHeaderBytes] = {};
  std::memcpy(h, "RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file, so an empty recording says 36.
  put32(h + 4, kHeaderBytes - 8);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);  // PCM format chunk
  put16(h + 20, 1);   // integer PCM
  put16(h + 22, 2);   // channels
  put32(h + 24, static_cast<uint32_t>(rate_hz));
  put32(h + 28, static_cast<uint32_t>(rate_hz) * 4);  // bytes per second
  put16(h + 32, 4);                                   // bytes per stereo sample
  put16(h + 34, 16);                                  // bits per channel sample
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, 0);
  if (!write_all(fd_, h, sizeof h)) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  return true;
}

void WavWriter::write(const int16_t* samples, size_t frames) {
  if (fd_ < 0 || frames == 0) return;
  if (!write_all(fd_, reinterpret_cast<const uint8_t*>(samples), frames * 4)) {
    throw std::runtime_error("cannot write " + path_ + ": " + std::strerror(errno));
  }
  data_bytes_ += frames * 4;
  // A failure here shows up as a failed write of the next block, or at close.
  patch_sizes();
}

bool WavWriter::patch_sizes() {
  const uint64_t data = data_bytes_ < kMaxDataBytes ? data_bytes_ : kMaxDataBytes;
  uint8_t riff[4];
  uint8_t chunk[4];
  put32(riff, static_cast<uint32_t>(data + kHeaderBytes - 8));
  put32(chunk, static_cast<uint32_t>(data));
  if (!seekable_) return true;  // a pipe's reader gets a stream of unknown length
  // pwrite leaves the file position alone, so the next block still lands at the end. After 1000
  // frames, offset 4 holds 4036 and offset 40 holds 4000.
  return ::pwrite(fd_, riff, 4, 4) == 4 && ::pwrite(fd_, chunk, 4, 40) == 4;
}

void WavWriter::close() {
  if (fd_ < 0) return;
  patch_sizes();
  ::close(fd_);
  fd_ = -1;
}

bool WavWriter::close(std::string& error) {
  if (fd_ < 0) return true;
  bool ok = patch_sizes();
  // Kept now because the close below may overwrite errno; the first failure is the one reported.
  int cause = ok ? 0 : errno;
  if (::close(fd_) != 0 && ok) {
    ok = false;
    cause = errno;
  }
  fd_ = -1;
  if (!ok) error = "cannot write " + path_ + ": " + std::strerror(cause);
  return ok;
}

}  // namespace host
