#pragma once
// Running RETRACE.EXE in DOSBox (scripts/run-in-dosbox, headless) and reading what DOSBox
// recorded: its video capture frame by frame and its sound capture.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dosbox_test {

struct DosboxRun {
  int exit_code = -1;  // the program's, or 124 when the time limit stopped DOSBox
  std::string folder;  // where the captures and the program's output went
};

// Runs the script with `options` (besides --headless and --exe) in a fresh folder named after
// `name`, so that relative paths in `options` land there; the script's standard error goes to
// <folder>/run.log.
DosboxRun run_in_dosbox(const std::string& name, const std::string& options);

// One frame of a video capture, as RGB with 8 bits a component, DOSBox's palette applied.
struct CapturedFrame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

// Calls `visit` for every frame of every video capture in `folder`, in recording order
// (DOSBox starts a new file at each change of frame size). Returns the number of files.
int for_each_captured_frame(const std::string& folder,
                            const std::function<void(const CapturedFrame&)>& visit);

// The sound capture of `folder` (the first WAV), as interleaved 16-bit stereo samples.
struct Sound {
  int rate = 0;
  std::vector<int16_t> samples;
};
Sound read_wav(const std::string& path);
std::string first_file(const std::string& folder, const std::string& extension);

}  // namespace dosbox_test
