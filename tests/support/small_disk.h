#pragma once
// A small RAM disk for tests of full and read-only disks: a tmpfs of a few kilobytes mounted
// on a fresh folder, unmounted again at the end. Mounting needs root; without it the disk is
// not available and the test skips.

#include <cstddef>
#include <string>

namespace testing_support {

class SmallDisk {
 public:
  // `bytes` of room (tmpfs rounds up to whole pages); `read_only` mounts it read-only.
  explicit SmallDisk(size_t bytes, bool read_only = false);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool available() const { return mounted_; }
  // Why it is not available.
  const std::string& reason() const { return reason_; }
  const std::string& path() const { return path_; }
  // Takes all but `left` bytes of the free room with a file of its own.
  void fill_leaving(size_t left);

 private:
  std::string path_;
  bool mounted_ = false;
  std::string reason_;
};

}  // namespace testing_support
