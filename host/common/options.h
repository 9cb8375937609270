#pragma once
// The executable's options, shared by both front ends.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace host {

struct Options {
  bool headless = false;
  std::optional<std::string> answers;  // the console's input bytes; otherwise standard input
  std::string keys;                    // key script, e.g. "esc@1200 space@5000-5010"
  std::string frames_dir;              // PNG frames go here
  std::string frame_list;              // which frames: "0,100,200-300"
  uint64_t frame_step = 0;             // or every N-th frame
  std::string frame_log;               // CSV, one line per frame
  std::string wav;                     // 44.1 kHz 16-bit stereo
  std::string video;                   // video with sound, H.264 and AAC
  int video_fps = 0;                   // a constant frame rate; 0: every frame at its own time
  std::optional<uint64_t> max_frames;  // stop after this many frames
  uint16_t gus_port = 0x220;           // where the machine's card answers
  const pc::CpuModel* cpu = &pc::instant_cpu();  // how fast the show's work runs
};

// The machine the options ask for.
inline pc::MachineConfig machine_config(const Options& options) {
  pc::MachineConfig config;
  config.gus_port = options.gus_port;
  config.cpu = options.cpu;
  return config;
}

// Parses the command line. Returns the exit code to leave with when the program should not
// run (0 after --help or --version, 2 after a usage error, reported on standard error).
std::optional<int> parse_options(int argc, char** argv, Options& options);

}  // namespace host
