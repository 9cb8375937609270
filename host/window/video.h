#pragma once
// The window that shows the machine's monitor: opened hidden, shown once the run can go ahead,
// drawn only when the picture changes and at most once per refresh of the host's display.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "host/window/present_schedule.h"
#include "host/window/presenter.h"

namespace host {

class WindowVideo {
 public:
  WindowVideo() = default;
  ~WindowVideo();
  WindowVideo(const WindowVideo&) = delete;
  WindowVideo& operator=(const WindowVideo&) = delete;

  // Creates the (hidden) window and its way of drawing; false with `error` set when it cannot.
  // Needs an open DisplayConnection.
  bool open(std::string& error);
  void show();

  // At each frame, at the host moment it is due.
  void present(const pc::Frame& frame, PresentSchedule::Clock::time_point now);
  // The window's picture was lost or changed size.
  void redraw();
  void toggle_fullscreen();

 private:
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  std::optional<PresentSchedule> schedule_;
};

}  // namespace host
