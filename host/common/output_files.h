#pragma once
// The run's output files (--frame-log, --wav, --video and the --frames folder), in two steps
// that both front ends take: check() looks at every output without touching any, so a run
// that cannot go ahead leaves existing files as they were; open() then creates them, locks
// each against a second run writing it, and empties the ones written from the start only
// once every lock is held.

#include <string>
#include <vector>

#include "host/common/options.h"

namespace host {

class OutputFiles {
 public:
  explicit OutputFiles(const Options& options);
  // Closes what no writer took over, which releases its lock.
  ~OutputFiles();
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;

  // No two outputs name the same file (compared as resolved paths; no output is named like a
  // frame inside the frames folder) and each can be written. False with `error` set.
  bool check(std::string& error) const;
  // Creates the frames folder and the files, takes the locks, and empties the frame log and
  // the WAV. False with `error` set; nothing has been emptied then.
  bool open(std::string& error);

  // The open descriptor of an output, -1 when it was not asked for. The writer takes it over
  // (and the lock with it) and closes it when done.
  int take_frame_log() { return take("--frame-log"); }
  int take_wav() { return take("--wav"); }
  // The video file, created but not emptied: its recorder may hold the lock itself.
  int take_video() { return take("--video"); }

 private:
  struct Output {
    const char* option;
    std::string path;
    bool emptied;  // written from the start here; the video is written by its recorder
    int fd = -1;
    bool created = false;  // by this run
  };
  static bool open_file(Output& output, std::string& error);
  int take(const char* option);

  std::vector<Output> files_;
  std::string frames_dir_;
  int frames_dir_fd_ = -1;
};

}  // namespace host
