// Without a display to show the window on, the front end says so in one line and leaves every
// output as it was: nothing is created or emptied before the run can go ahead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/window/child_process.h"

namespace {

using namespace std::chrono_literals;
using window_test::ChildProcess;
namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A display number that no X server on this machine answers on.
std::string display_without_server() {
  for (int n = 7000;; ++n) {
    const std::string number = std::to_string(n);
    if (!fs::exists("/tmp/.X11-unix/X" + number) && !fs::exists("/tmp/.X" + number + "-lock")) {
      return ":" + number;
    }
  }
}

class WithoutDisplay : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("retrace-nodisplay-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "keep.wav") << "an earlier recording";
    std::ofstream(dir_ / "keep.csv") << "an earlier log";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the show in a window with every kind of output file asked for. SDL's desktop
  // libraries (D-Bus) keep allocations to the end: leaks are looked for in the headless runs.
  int run(std::vector<std::string> environment, const std::vector<std::string>& extra = {}) {
    environment.push_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<std::string> argv = {RETRACE_EXE,
                                     "--answers",
                                     "11",
                                     "--wav",
                                     (dir_ / "keep.wav").string(),
                                     "--frame-log",
                                     (dir_ / "keep.csv").string(),
                                     "--frames",
                                     (dir_ / "frames").string(),
                                     "--frame-step",
                                     "100"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    ChildProcess::Setup setup;
    setup.argv = argv;
    setup.environment = environment;
    setup.stderr_path = (dir_ / "stderr").string();
    ChildProcess show(setup);
    return show.wait(120s);
  }
  void expect_outputs_untouched() {
    EXPECT_EQ(slurp(dir_ / "keep.wav"), "an earlier recording");
    EXPECT_EQ(slurp(dir_ / "keep.csv"), "an earlier log");
    EXPECT_FALSE(fs::exists(dir_ / "frames"));
  }

  fs::path dir_;
};

TEST_F(WithoutDisplay, ItSaysSoInOneLineAndTouchesNoOutput) {
  struct Case {
    const char* what;
    std::vector<std::string> environment;
    const char* reason;
  };
  const Case cases[] = {
      {"DISPLAY not set", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, "DISPLAY is not set"},
      {"no server at DISPLAY",
       {"DISPLAY=" + display_without_server(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
       "cannot connect to DISPLAY :"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.environment), 2);
    const std::string err = slurp(dir_ / "stderr");
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    expect_outputs_untouched();
  }
}

TEST_F(WithoutDisplay, SdlsOffScreenDriverIsUsedOnlyWhenAskedFor) {
  EXPECT_EQ(run({"DISPLAY=" + display_without_server(), "WAYLAND_DISPLAY",
                 "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"},
                {"--max-frames", "3"}),
            0)
      << slurp(dir_ / "stderr");
  const std::string log = slurp(dir_ / "keep.csv");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4) << log;  // the header and 3 frames
}

}  // namespace
