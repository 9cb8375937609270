/*
 * Lets libavformat write a video through a descriptor opened here. open() makes the descriptor and
 * wraps it in an I/O context; as the muxer writes, its buffered bytes come back through
 * write_packet() and seek(), which take the object as their opaque pointer. The first system error
 * met in either is kept in errno_, so describe_failure() can name it instead of the library's
 * general code. close() flushes what is still buffered and reports any loss.
 */
#include "host/common/video_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace host {

namespace {
constexpr int kBufferSize = 1 << 18;

struct Container {
  const char* extension;
  const char* muxer;
};
constexpr Container kContainers[] = {
    {".mp4", "mp4"}, {".m4v", "mp4"}, {".mov", "mov"}, {".mkv", "matroska"}};
}  // namespace

// Only the last extension counts, in any case: "a.b.MKV" gives "matroska". A bare ".mp4" has no
// extension for std::filesystem and is refused.
const char* video_muxer_for(const std::string& path, std::string& error) {
  std::string extension = std::filesystem::path(path).extension().string();
  // The cast keeps bytes above 127 from reaching tolower as negative values, which is undefined.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Container& c : kContainers) {
    if (extension == c.extension) return c.muxer;
  }
  error = "--video " + path + ": the name must end in .mp4, .mkv, .mov or .m4v (the container)";
  return nullptr;
}

VideoFile::~VideoFile() {
  std::string ignored;
  close(ignored);
}

bool VideoFile::open(const std::string& path, std::string& error) {
  path_ = path;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd_ < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
  // The 1 makes the context write-only, hence no read callback.
  io_ = buffer ? avio_alloc_context(buffer, kBufferSize, 1, this, nullptr, &write_packet, &seek)
               : nullptr;
  // Reached when either allocation fails; av_free accepts null. The descriptor stays open until
  // close().
  if (!io_) {
    av_free(buffer);
    error = "cannot write " + path + ": out of memory";
    return false;
  }
  // A pipe or terminal cannot be rewound; muxers that need to will say so at the start.
  io_->seekable = ::lseek(fd_, 0, SEEK_CUR) >= 0 ? AVIO_SEEKABLE_NORMAL : 0;
  return true;
}

// Repeats short writes until the whole block is out, so the result is `size` or a negative error.
int VideoFile::write_packet(void* opaque, uint8_t* data, int size) {
  auto* self = static_cast<VideoFile*>(opaque);
  int left = size;
  while (left > 0) {
    const ssize_t n = ::write(self->fd_, data, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so it is recorded as a full disk.
      if (self->errno_ == 0) self->errno_ = n < 0 ? errno : ENOSPC;
      return AVERROR(self->errno_);
    }
    data += n;
    left -= static_cast<int>(n);
  }
  return size;
}

int64_t VideoFile::seek(void* opaque, int64_t offset, int whence) {
  auto* self = static_cast<VideoFile*>(opaque);
  // AVSEEK_SIZE asks for the file's size and must not move the position.
  if (whence & AVSEEK_SIZE) {
    struct stat st;
    return ::fstat(self->fd_, &st) == 0 ? st.st_size : AVERROR(errno);
  }
  // AVSEEK_FORCE is a libavformat flag that lseek does not know.
  const off_t at = ::lseek(self->fd_, offset, whence & ~AVSEEK_FORCE);
  if (at < 0) {
    if (self->errno_ == 0) self->errno_ = errno;
    return AVERROR(self->errno_);
  }
  return at;
}

std::string VideoFile::describe_failure(int averror) const {
  if (errno_ != 0) return "cannot write " + path_ + ": " + std::strerror(errno_);
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(averror, text, sizeof text);
  return "cannot write " + path_ + ": " + text;
}

bool VideoFile::close(std::string& error) {
  bool ok = true;
  if (io_) {
    avio_flush(io_);
    if (io_->error < 0 || errno_ != 0) {
      error = describe_failure(io_->error);
      ok = false;
    }
    // The context does not free its buffer, so that goes first, through io_->buffer because
    // libavformat may have replaced the one given in open().
    av_freep(&io_->buffer);
    avio_context_free(&io_);
  }
  if (fd_ >= 0) {
    if (::close(fd_) != 0 && ok) {
      error = "cannot write " + path_ + ": " + std::strerror(errno);
      ok = false;
    }
    fd_ = -1;
  }
  return ok;
}

}  // namespace host
