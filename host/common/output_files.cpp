/*
 * Checks the paths of the run's outputs, then opens and locks them and hands the descriptors to
 * their writers. check() compares the outputs with each other and with the frames folder, then
 * looks at permissions. open() makes the folder first, then opens each file through open_file(),
 * and truncates in a separate pass at the end. take() moves a descriptor out of files_, so the
 * destructor closes just what is left. The calls belong in that order: check(), open(), take().
 */
#include "host/common/output_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>

namespace host {

namespace fs = std::filesystem;

namespace {

std::string cause(int error_number) {
  return std::strerror(error_number);
}

// Symlinks are followed for the part of the path that exists and the rest is normalized as text,
// so names of files not yet created can be compared too. When that fails, the plain absolute path
// stands in.
fs::path resolved(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? fs::absolute(path) : p;
}

// Two names of one file: the same resolved path, or (for files that exist, hard links
// included) the same inode. Devices such as /dev/null take any number of writers.
bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  const bool a_exists = ::stat(a.c_str(), &sa) == 0;
  const bool b_exists = ::stat(b.c_str(), &sb) == 0;
  // Must come before the inode test: /dev/null given for two outputs has one inode and would be
  // refused.
  if (a_exists && S_ISCHR(sa.st_mode)) return false;
  if (a_exists && b_exists && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino) return true;
  return resolved(a) == resolved(b);
}

// The pattern mirrors the names RunOutputs::write_picture() makes, six digits or more:
// frame-000012.png in the folder matches, frame-12.png does not.
bool named_like_a_frame(const std::string& path, const std::string& frames_dir) {
  static const std::regex kFrameName("frame-[0-9]{6,}\\.png");
  const fs::path p = resolved(path);
  return p.parent_path() == resolved(frames_dir) &&
         std::regex_match(p.filename().string(), kFrameName);
}

// The nearest folder of `path` (itself included) that exists.
fs::path existing_folder(const fs::path& path) {
  // Made absolute so that the climb ends at the root, which has no relative part. With only /a
  // existing, /a/b/c gives /a.
  fs::path p = fs::absolute(path);
  std::error_code ec;
  while (!fs::exists(p, ec) && p.has_relative_path()) p = p.parent_path();
  return p;
}

// Creating an entry in a folder takes both write and search permission. `error` gets only the
// cause; the callers put the path in front.
bool check_folder(const fs::path& folder, std::string& error) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) {
    error = cause(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    error = cause(ENOTDIR);
    return false;
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    error = cause(errno);
    return false;
  }
  return true;
}

// `frames_dir` is made before the files are opened, so a file may go into it.
bool check_file(const std::string& path, const std::string& frames_dir, std::string& error) {
  struct stat st {};
  std::string why;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      why = cause(EISDIR);
    } else if (::access(path.c_str(), W_OK) != 0) {
      why = cause(errno);
    }
  } else if (errno != ENOENT) {
    why = cause(errno);
  } else {
    // The file does not exist yet, so what counts is whether its folder takes a new entry.
    const fs::path parent = fs::absolute(path).parent_path();
    std::error_code ec;
    // This parent may itself be missing until open() makes it, so the nearest existing folder is
    // judged instead. For frames in out/f and a WAV at out/f/a.wav, with only out present, out is
    // tested.
    if (!frames_dir.empty() && resolved(parent.string()) == resolved(frames_dir)) {
      check_folder(existing_folder(frames_dir), why);
    } else if (!fs::exists(parent, ec)) {
      why = cause(ENOENT);
    } else {
      check_folder(parent, why);
    }
  }
  // `why` doubles as the result: it stays empty unless some test objected.
  if (why.empty()) return true;
  error = "cannot write " + path + ": " + why;
  return false;
}

// Does not wait: a lock held elsewhere fails at once. The lock belongs to the open file, not to
// this object, so it passes to whoever takes the descriptor and lasts until that is closed.
bool lock(int fd, const std::string& path, std::string& error) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno != EWOULDBLOCK) return true;  // a file system without locks: nothing to guard
  error = path + " is being written by another run of retrace";
  return false;
}

}  // namespace

// The option text is also the key that take() searches for, so it must match the strings in the
// header's take functions.
OutputFiles::OutputFiles(const Options& options) : frames_dir_(options.frames_dir) {
  if (!options.frame_log.empty()) files_.push_back({"--frame-log", options.frame_log, true});
  if (!options.wav.empty()) files_.push_back({"--wav", options.wav, true});
  if (!options.video.empty()) files_.push_back({"--video", options.video, false});
}

OutputFiles::~OutputFiles() {
  for (Output& f : files_) {
    if (f.fd >= 0) ::close(f.fd);
  }
  if (frames_dir_fd_ >= 0) ::close(frames_dir_fd_);
}

bool OutputFiles::check(std::string& error) const {
  for (size_t i = 0; i < files_.size(); ++i) {
    for (size_t j = i + 1; j < files_.size(); ++j) {
      if (same_file(files_[i].path, files_[j].path)) {
        error = std::string(files_[i].option) + " and " + files_[j].option +
                " name the same file: " + files_[j].path;
        return false;
      }
    }
    if (frames_dir_.empty()) continue;
    if (same_file(files_[i].path, frames_dir_)) {
      error = std::string(files_[i].option) + " names the --frames folder: " + files_[i].path;
      return false;
    }
    if (named_like_a_frame(files_[i].path, frames_dir_)) {
      error = std::string(files_[i].option) + " names a frame file of --frames: " + files_[i].path;
      return false;
    }
  }
  for (const Output& f : files_) {
    if (!check_file(f.path, frames_dir_, error)) return false;
  }
  if (!frames_dir_.empty()) {
    std::string why;
    if (!check_folder(existing_folder(frames_dir_), why)) {
      error = "cannot write frames into " + frames_dir_ + ": " + why;
      return false;
    }
  }
  return true;
}

bool OutputFiles::open(std::string& error) {
  if (!frames_dir_.empty()) {
    std::error_code ec;
    fs::create_directories(frames_dir_, ec);
    // This descriptor serves only to hold the folder's lock, which stays until the destructor.
    frames_dir_fd_ = ::open(frames_dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ec || frames_dir_fd_ < 0) {
      error = "cannot write frames into " + frames_dir_ + ": " + (ec ? ec.message() : cause(errno));
      return false;
    }
    if (!lock(frames_dir_fd_, frames_dir_, error)) return false;
  }
  for (Output& f : files_) {
    if (!open_file(f, error)) {
      // A refused run leaves nothing behind: the files it made go again.
      for (Output& made : files_) {
        // Only files this run made are removed, including one whose own lock was refused; files
        // that were there before stay.
        if (made.created) ::unlink(made.path.c_str());
      }
      return false;
    }
  }
  // Every lock is held: only now is an existing file given up.
  for (Output& f : files_) {
    struct stat st {};
    // Devices and pipes are skipped, as they have no length to cut and ftruncate would fail on
    // them.
    if (!f.emptied || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::ftruncate(f.fd, 0) != 0) {
      error = "cannot write " + f.path + ": " + cause(errno);
      return false;
    }
  }
  return true;
}

// The exclusive open comes first because its success is what proves that this run made the file,
// which open() needs for its cleanup. The second open deliberately has no O_TRUNC: the lock is not
// held yet, and another run may be writing the file.
bool OutputFiles::open_file(Output& f, std::string& error) {
  constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
  f.fd = ::open(f.path.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
  f.created = f.fd >= 0;
  if (f.fd < 0 && errno == EEXIST) f.fd = ::open(f.path.c_str(), kFlags | O_CREAT, 0644);
  if (f.fd < 0) {
    error = "cannot write " + f.path + ": " + cause(errno);
    return false;
  }
  struct stat st {};
  // Only regular files are locked, so several runs can write to /dev/null at once.
  return ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || lock(f.fd, f.path, error);
}

int OutputFiles::take(const char* option) {
  for (Output& f : files_) {
    if (std::strcmp(f.option, option) == 0) {
      const int fd = f.fd;
      // Ownership moves to the caller: the destructor skips -1, and a second take of the same
      // option gets -1.
      f.fd = -1;
      return fd;
    }
  }
  return -1;
}

}  // namespace host
