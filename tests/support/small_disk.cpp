/*
 * Mounts a tmpfs of limited size on a new temporary folder and takes both away again. The
 * constructor does not throw when a step fails: it records a reason and leaves mounted_ false, so
 * a test must ask available() before using the path. fill_leaving then uses up room on the mounted
 * disk.
 */
#include "tests/support/small_disk.h"

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testing_support {

SmallDisk::SmallDisk(size_t bytes, bool read_only) {
  std::string pattern = (std::filesystem::temp_directory_path() / "retrace-disk-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    reason_ = std::string("no folder to mount on: ") + std::strerror(errno);
    return;
  }
  // Set before the checks that can fail, so the destructor removes the folder even when nothing
  // was mounted.
  path_ = pattern;
  if (::geteuid() != 0) {
    reason_ = "a small disk needs root to mount";
    return;
  }
  const std::string data = "size=" + std::to_string(bytes) + ",mode=0777";
  if (::mount("tmpfs", path_.c_str(), "tmpfs", read_only ? MS_RDONLY : 0, data.c_str()) != 0) {
    reason_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

SmallDisk::~SmallDisk() {
  // Detaching works even while files are open, and must come before rmdir, which cannot remove a
  // mount point.
  if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  if (!path_.empty()) ::rmdir(path_.c_str());
}

void SmallDisk::fill_leaving(size_t left) {
  struct statvfs fs {};
  if (::statvfs(path_.c_str(), &fs) != 0) return;
  const size_t room = static_cast<size_t>(fs.f_bavail) * fs.f_frsize;
  if (room <= left) return;
  std::ofstream out(path_ + "/filler", std::ios::binary);
  const std::vector<char> zeros(room - left, 0);
  out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

}  // namespace testing_support
