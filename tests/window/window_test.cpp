// The window front end under a virtual X display: the console dialogue on the machine's text
// screen in the window, the answer from the terminal, and a clean exit.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/window/child_process.h"

namespace {

using namespace std::chrono_literals;
using window_test::ChildProcess;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

bool read_png(const std::string& path, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

// The text screen's light grey characters (AAh) on black.
int grey_pixels(const Image& image) {
  int grey = 0;
  for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
    if (image.rgb[i] == 0xAA && image.rgb[i + 1] == 0xAA && image.rgb[i + 2] == 0xAA) ++grey;
  }
  return grey;
}

// An Xvfb of its own: the server picks a free display number and writes it on file descriptor 3
// once it accepts clients.
class VirtualDisplay {
 public:
  VirtualDisplay() : server_(setup()) {
    if (server_.wait_for_output("\n", 30s, true)) {
      const std::string& out = server_.output();
      display_ = ":";
      display_.append(out, 0, out.find('\n'));
    }
  }
  bool ready() const { return !display_.empty(); }
  const std::string& name() const { return display_; }

 private:
  static ChildProcess::Setup setup() {
    ChildProcess::Setup s;
    s.argv = {"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
    s.pipe_fd3 = true;
    return s;
  }

  ChildProcess server_;
  std::string display_;
};

TEST(Window, ShowsTheDialogueTakesTheAnswerAndExitsCleanly) {
  VirtualDisplay display;
  ASSERT_TRUE(display.ready()) << "Xvfb did not start";
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("retrace-window-" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(dir);

  // Time runs while the prompt waits: 1200 frames leave room for the screenshots and the answer.
  ChildProcess::Setup setup;
  const std::string log = dir + "/frames.csv";
  setup.argv = {RETRACE_EXE, "--max-frames", "1200", "--frame-log", log};
  // Under the sanitizers the desktop libraries SDL loads (D-Bus, the X and GL drivers) keep
  // allocations to the end, some from modules without symbols; leaks of the show's own code are
  // checked by the headless runs.
  setup.environment = {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy",
                       "ASAN_OPTIONS=detect_leaks=0"};
  setup.stderr_path = dir + "/stderr";
  setup.pipe_stdin = true;
  setup.pipe_stdout = true;
  ChildProcess show(setup);
  ASSERT_TRUE(show.started());
  // The prompt is printed, then the window is mapped (a loaded machine may take a while).
  ASSERT_TRUE(show.wait_for_output("2. None", 60s)) << show.output();
  const std::string find_window =
      "timeout 60 xdotool search --sync --onlyvisible --name Retrace "
      ">/dev/null 2>&1";
  ASSERT_EQ(std::system(("DISPLAY=" + display.name() + " " + find_window).c_str()), 0);

  // The picture follows within a frame or two; look until it is there.
  const std::string shot = dir + "/screen.png";
  const std::string take = "import -display " + display.name() + " -window root " + shot;
  int grey = 0;
  for (const auto deadline = std::chrono::steady_clock::now() + 30s;
       grey <= 500 && std::chrono::steady_clock::now() < deadline;) {
    ASSERT_EQ(std::system(take.c_str()), 0);
    Image image;
    ASSERT_TRUE(read_png(shot, image));
    grey = grey_pixels(image);
  }
  EXPECT_GT(grey, 500) << "no text seen in " << shot;

  ASSERT_TRUE(show.write_stdin("2"));
  EXPECT_EQ(show.wait(120s), 0);
  // The answer was taken before the last frame: the show's first scene (320 x 400) began.
  std::ifstream frames(log);
  const std::string text((std::istreambuf_iterator<char>(frames)),
                         std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(",320,400,"), std::string::npos) << "the show did not start";
}

}  // namespace
