/*
 * Turns 8-bit RGB or indexed rows into a PNG file in two stages. Both public functions fill a
 * Picture that borrows the caller's data; write_picture checks it, has libpng encode it into a
 * byte vector, then hands that vector to write_file. The path is opened only after encoding
 * succeeds, so a rejected picture or a libpng failure leaves an existing file untouched.
 */
#include "png/png_writer.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>

namespace png {

namespace {

// What one encoding needs to hand back from libpng's callbacks.
struct Encoding {
  std::vector<uint8_t> bytes;
  std::string failure;  // libpng's message when it gave up
};

struct Picture {
  int width;
  int height;
  int colour_type;
  const uint8_t* rows;
  size_t row_bytes;
  const std::vector<Colour>* palette;
  Compression compression;
};

void append(png_structp png, png_bytep data, size_t size) {
  auto* encoding = static_cast<Encoding*>(png_get_io_ptr(png));
  encoding->bytes.insert(encoding->bytes.end(), data, data + size);
}

// Nothing needs flushing in memory, but a null here would select libpng's stdio flush, which takes
// the io pointer for a FILE.
void no_flush(png_structp) {}

// libpng does not allow its error handler to return, so after copying the message this jumps to
// the setjmp in encode, which then returns false.
[[noreturn]] void fail(png_structp png, png_const_charp message) {
  static_cast<Encoding*>(png_get_error_ptr(png))->failure = message;
  png_longjmp(png, 1);
}

void no_warning(png_structp, png_const_charp) {}

// Runs libpng over the picture into `encoding`. Kept free of objects with destructors, since
// libpng leaves it by longjmp when it fails.
bool encode(const Picture& picture, Encoding& encoding) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &encoding, fail, no_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Covers a failure of either allocation; the destroy call accepts a null png.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    encoding.failure = "out of memory";
    return false;
  }
  // Must precede the calls below, whose errors jump back here. png and info are not changed after
  // this point, so both still hold their values for the clean-up.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &encoding, append, no_flush);
  if (picture.compression == Compression::Fast) png_set_compression_level(png, 3);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, picture.colour_type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (picture.palette) {
    png_color colours[256];
    const size_t count = picture.palette->size();
    for (size_t i = 0; i < count && i < 256; ++i) {
      colours[i] = {(*picture.palette)[i].r, (*picture.palette)[i].g, (*picture.palette)[i].b};
    }
    // write_picture has limited count to 1 to 256. libpng copies the entries, so the local array
    // may end with this block.
    png_set_PLTE(png, info, colours, static_cast<int>(count));
  }
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    png_write_row(png, picture.rows + static_cast<size_t>(y) * picture.row_bytes);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const uint8_t* p = bytes.data();
  size_t left = bytes.size();
  int cause = 0;
  while (left > 0 && cause == 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so it is reported as a full disk instead of being
      // retried forever.
      cause = n < 0 ? errno : ENOSPC;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  struct stat st {};
  // Asked while the descriptor is still open; the answer decides below whether a failed output may
  // be removed.
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // close can report a write error that was delayed until now; an earlier cause is kept because it
  // came first.
  if (::close(fd) != 0 && cause == 0) cause = errno;
  if (cause == 0) return true;
  if (regular) ::unlink(path.c_str());  // never a device such as /dev/full
  error = "cannot write " + path + ": " + std::strerror(cause);
  return false;
}

bool write_picture(const std::string& path, const Picture& picture, std::string& error) {
  // Checked before encode casts the sizes to unsigned, where -1 would become a huge width.
  if (picture.width <= 0 || picture.height <= 0) {
    error = "cannot write " + path + ": a picture needs at least one pixel";
    return false;
  }
  if (picture.palette && (picture.palette->empty() || picture.palette->size() > 256)) {
    error = "cannot write " + path + ": a palette holds 1 to 256 colours";
    return false;
  }
  Encoding encoding;
  if (!encode(picture, encoding)) {
    error = "cannot encode " + path + ": " + encoding.failure;
    return false;
  }
  return write_file(path, encoding.bytes, error);
}

}  // namespace

bool write_rgb(const std::string& path, int width, int height, const uint8_t* rgb,
               std::string& error, Compression compression) {
  // Rows are packed without padding: 320 pixels take 960 bytes.
  return write_picture(path,
                       {width, height, PNG_COLOR_TYPE_RGB, rgb, static_cast<size_t>(width) * 3,
                        nullptr, compression},
                       error);
}

bool write_indexed(const std::string& path, int width, int height, const uint8_t* indices,
                   const std::vector<Colour>& palette, std::string& error) {
  return write_picture(path,
                       {width, height, PNG_COLOR_TYPE_PALETTE, indices, static_cast<size_t>(width),
                        &palette, Compression::Smallest},
                       error);
}

}  // namespace png
