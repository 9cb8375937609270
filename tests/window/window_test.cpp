// The window front end under a virtual X display: the console dialogue on the machine's text
// screen in the window, the answer from the terminal, and a clean exit.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host/common/process.h"

namespace {

using namespace std::chrono_literals;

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

class VirtualDisplay {
 public:
  static std::string lock_name(int number) {
    std::string name = ".X";
    name += std::to_string(number);
    name += "-lock";
    return name;
  }
  VirtualDisplay() {
    // A display number no other server holds (each takes a lock file in /tmp).
    int number = 90 + getpid() % 100;
    while (std::filesystem::exists(std::filesystem::path("/tmp") / lock_name(number))) ++number;
    display_ = std::to_string(number);
    display_.insert(0, 1, ':');
    server_ = host::start_process(
        {"Xvfb", display_, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, false, "/dev/null");
    for (int i = 0; i < 50 && !ready(); ++i) std::this_thread::sleep_for(100ms);
  }
  ~VirtualDisplay() {
    if (server_.pid > 0) ::kill(server_.pid, SIGTERM);
    host::wait_process(server_);
  }
  bool ready() const {
    return std::system(("xdpyinfo -display " + display_ + " >/dev/null 2>&1").c_str()) == 0;
  }
  const std::string& name() const { return display_; }

 private:
  std::string display_;
  host::ChildProcess server_;
};

TEST(Window, ShowsTheDialogueTakesTheAnswerAndExitsCleanly) {
  VirtualDisplay display;
  ASSERT_TRUE(display.ready()) << "Xvfb did not start";
  ::setenv("DISPLAY", display.name().c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Under the sanitizers the desktop libraries SDL loads (D-Bus, the X and GL drivers) keep
  // allocations to the end, some from modules without symbols; leaks of the show's own code
  // are checked by the headless runs.
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("retrace-window-" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(dir);

  host::ChildProcess show =
      host::start_process({RETRACE_EXE, "--max-frames", "1200"}, true, dir + "/stderr");
  ASSERT_GT(show.pid, 0);
  // The prompt waits on the text screen; a loaded machine may take a while to map the window.
  const std::string shot = dir + "/screen.png";
  int grey = 0;
  for (int attempt = 0; attempt < 20 && grey <= 500; ++attempt) {
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(std::system(("import -display " + display.name() + " -window root " + shot).c_str()),
              0);
    Image image;
    ASSERT_TRUE(read_png(shot, image));
    // The text screen's light grey characters (AAh) on black fill the window's 4:3 picture.
    grey = 0;
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
      if (image.rgb[i] == 0xAA && image.rgb[i + 1] == 0xAA && image.rgb[i + 2] == 0xAA) ++grey;
    }
  }
  EXPECT_GT(grey, 500) << "no text seen in " << shot;

  ASSERT_EQ(::write(show.stdin_fd, "2", 1), 1);
  const int code = host::wait_process(show);
  EXPECT_EQ(code, 0);
}

TEST(Window, WithoutADisplayItPointsToHeadless) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  const std::string err =
      (std::filesystem::temp_directory_path() / ("retrace-nodisplay-" + std::to_string(getpid())))
          .string();
  // Time runs while the prompt waits: 1200 frames leave room for the screenshots and the answer.
  ::signal(SIGPIPE, SIG_IGN);
  host::ChildProcess show = host::start_process({RETRACE_EXE, "--answers", "2"}, false, err);
  EXPECT_EQ(host::wait_process(show), 2);
  std::FILE* f = std::fopen(err.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char line[512] = {};
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  std::fclose(f);
  EXPECT_NE(std::string(line).find("--headless"), std::string::npos) << line;
}

}  // namespace
