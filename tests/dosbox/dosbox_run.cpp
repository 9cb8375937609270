/*
 * Runs the DOS program through a script in a folder of its own, then decodes the captures left
 * there. Video goes through ffprobe for its size and ffmpeg for raw pixels, both read over pipes;
 * sound is parsed here directly. A nonzero exit code is returned to the caller, while a capture
 * that cannot be read throws.
 */
#include "tests/dosbox/dosbox_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace dosbox_test {

namespace fs = std::filesystem;

DosboxRun run_in_dosbox(const std::string& name, const std::string& options) {
  const fs::path folder =
      fs::temp_directory_path() / ("retrace-dosbox-" + std::to_string(getpid()) + "-" + name);
  // Captures left under the same name must go first, or the readers below would pick them up along
  // with the new ones.
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The cd happens in the child shell, so the test's own working directory stays put while run.log
  // and relative paths land in the folder.
  const std::string command = "cd '" + folder.string() + "' && " + RETRACE_SOURCE_DIR +
                              "/scripts/run-in-dosbox --headless --exe " + RETRACE_DOS_EXE + " " +
                              options + " 2>run.log";
  DosboxRun run;
  run.folder = folder.string();
  const int status = std::system(command.c_str());
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

namespace {

std::vector<fs::path> files_with(const std::string& folder, const std::string& extension) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == extension) found.push_back(entry.path());
  }
  // Directory iteration has no defined order; sorting the numbered names restores the recording
  // order.
  std::sort(found.begin(), found.end());  // retrace_000, retrace_001, ...
  return found;
}

// Width and height of a video file's first stream, from ffprobe.
std::pair<int, int> video_size(const fs::path& file) {
  const std::string command =
      "ffprobe -v error -select_streams v:0 -show_entries stream=width,height "
      "-of csv=p=0 '" +
      file.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run ffprobe");
  int width = 0, height = 0;
  const int read = std::fscanf(pipe, "%d,%d", &width, &height);
  pclose(pipe);
  // Checked after pclose, so the pipe is closed on failure too.
  if (read != 2) throw std::runtime_error("ffprobe cannot read " + file.string());
  return {width, height};
}

}  // namespace

std::string first_file(const std::string& folder, const std::string& extension) {
  const auto found = files_with(folder, extension);
  return found.empty() ? std::string() : found.front().string();
}

int for_each_captured_frame(const std::string& folder,
                            const std::function<void(const CapturedFrame&)>& visit) {
  const auto files = files_with(folder, ".avi");
  for (const fs::path& file : files) {
    // One buffer serves all frames of a file, so visit must copy whatever it wants to keep.
    CapturedFrame frame;
    std::tie(frame.width, frame.height) = video_size(file);
    frame.rgb.resize(static_cast<size_t>(frame.width) * frame.height * 3);
    // Every stored frame, none dropped or repeated: the capture's own frames in order.
    const std::string command = "ffmpeg -v error -i '" + file.string() +
                                "' -vsync passthrough -f rawvideo -pix_fmt rgb24 -";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run ffmpeg");
    // A frame of 320 x 200 takes 192000 bytes; a shorter read ends the loop, and a partial frame
    // is never visited.
    while (std::fread(frame.rgb.data(), 1, frame.rgb.size(), pipe) == frame.rgb.size())
      visit(frame);
    pclose(pipe);
  }
  return static_cast<int>(files.size());
}

Sound read_wav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Copied with memcpy because a chunk may start at an offset unsuitable for a direct 32-bit read.
  auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  auto u16 = [&](size_t at) {
    uint16_t v;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) {
    throw std::runtime_error(path + " is not a WAV file");
  }
  Sound sound;
  size_t at = 12;
  // Each chunk has an 8-byte header, a tag and then a size. The walk stops at the sound data, so
  // the rate stays 0 unless the format chunk comes before it.
  while (at + 8 <= bytes.size()) {
    const uint32_t size = u32(at + 4);
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
      if (u16(at + 8) != 1 || u16(at + 10) != 2 || u16(at + 22) != 16) {
        throw std::runtime_error(path + ": not 16-bit stereo PCM");
      }
      sound.rate = static_cast<int>(u32(at + 12));
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      // DOSBox leaves the data size of a capture cut short at 0: take what is there.
      const size_t available = bytes.size() - (at + 8);
      const size_t length = size == 0 ? available : std::min<size_t>(size, available);
      // Whole samples only: 7 bytes give 3 samples and the odd byte is dropped.
      sound.samples.resize(length / 2);
      std::memcpy(sound.samples.data(), bytes.data() + at + 8, sound.samples.size() * 2);
      break;
    }
    // Chunks are padded to even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  return sound;
}

}  // namespace dosbox_test
