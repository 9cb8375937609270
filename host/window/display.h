#pragma once
// The connection to the desktop that shows the window.
//
// The window goes to the X server that DISPLAY names or the Wayland compositor that
// WAYLAND_DISPLAY names, or to the video driver that SDL_VIDEODRIVER asks SDL for. SDL on its
// own would fall back to drawing off screen when none of them answers, and the show would play
// to nobody: that is refused like a missing display.

#include <string>
#include <vector>

namespace host {

struct DisplayEnvironment {
  std::string display;          // DISPLAY
  std::string wayland_display;  // WAYLAND_DISPLAY
  std::string video_driver;     // SDL_VIDEODRIVER
};

// The environment of this process (unset variables read as empty).
DisplayEnvironment display_environment();

// SDL's video drivers that may show the window, in the order to try them; empty when the
// environment names no display.
std::vector<std::string> video_drivers_for(const DisplayEnvironment& env);

// Holds SDL's video and event subsystems for the window's lifetime.
class DisplayConnection {
 public:
  DisplayConnection() = default;
  ~DisplayConnection();
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;

  // Connects to the display; false with a one-line reason in `error` when there is none.
  bool open(std::string& error);

 private:
  bool open_ = false;
};

}  // namespace host
