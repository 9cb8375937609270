#pragma once
// --wav: 16-bit stereo PCM in a RIFF/WAVE file.
//
// The header's sizes are patched after every block written, so a run that is killed leaves
// a file that players read up to its last block; close() writes them a last time. Only
// write(2), pwrite(2) and close(2) are used, so close() may be called from a signal handler.

#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter() { close(); }
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates or truncates the file and writes an empty file's header; false with `error` set
  // when it cannot.
  bool open(const std::string& path, int rate_hz, std::string& error);
  // The same into `fd`, an empty file open for writing, which the writer takes over.
  bool open(int fd, const std::string& path, int rate_hz, std::string& error);
  bool is_open() const { return fd_ >= 0; }
  // Appends `frames` interleaved stereo samples; throws std::runtime_error when the disk
  // refuses them.
  void write(const int16_t* samples, size_t frames);
  // Puts the final sizes in the header and closes the file. Safe to call more than once.
  void close();
  // The same; false with `error` set when the header or the close failed.
  bool close(std::string& error);

  uint64_t frames_written() const { return data_bytes_ / 4; }

 private:
  bool patch_sizes();

  int fd_ = -1;
  std::string path_;
  uint64_t data_bytes_ = 0;
  bool seekable_ = false;  // a file whose header can be patched, not a pipe
};

}  // namespace host
