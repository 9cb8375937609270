/*
 * Owns the SDL window and ties it to a presenter, which draws, and a schedule, which decides when.
 * open() must succeed before the other calls, as they use the window, presenter and schedule
 * without checking them. Frames then go through present(), while redraw() resets both helpers
 * after the picture was lost.
 */
#include "host/window/video.h"

#include "host/window/gpu_presenter.h"
#include "host/window/surface_presenter.h"

namespace host {

namespace {

constexpr int kInitialWidth = 960;
constexpr int kInitialHeight = 720;
constexpr int kAssumedRefreshHz = 60;  // when the display does not say

std::chrono::nanoseconds refresh_period(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  int hz = kAssumedRefreshHz;
  // A rate of 0 means unspecified in SDL; refusing it also keeps the division below valid. 60 Hz
  // gives 16,666,666 ns.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    hz = mode.refresh_rate;
  }
  return std::chrono::nanoseconds(1'000'000'000 / hz);
}

}  // namespace

WindowVideo::~WindowVideo() {
  // Members outlive the destructor's body, so without this the presenter would still exist after
  // its window was destroyed.
  presenter_.reset();
  if (window_) SDL_DestroyWindow(window_);
}

bool WindowVideo::open(std::string& error) {
  window_ = SDL_CreateWindow("Retrace", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kInitialWidth, kInitialHeight,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window (") + SDL_GetError() + "); use --headless";
    return false;
  }
  presenter_ = GpuPresenter::create(window_);
  if (!presenter_) {
    // SDL would otherwise put the window's surface on a renderer of its own choosing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    presenter_ = SurfacePresenter::create(window_, error);
  }
  if (!presenter_) return false;
  schedule_.emplace(refresh_period(window_));
  return true;
}

void WindowVideo::show() {
  SDL_ShowWindow(window_);
  redraw();
}

void WindowVideo::present(const pc::Frame& frame, PresentSchedule::Clock::time_point now) {
  if (schedule_->due(frame, now)) presenter_->draw(frame);
}

void WindowVideo::redraw() {
  // Both are needed: the schedule decides whether draw() is called at all, the presenter how much
  // it draws.
  schedule_->redraw();
  presenter_->invalidate();
}

void WindowVideo::toggle_fullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redraw();
}

}  // namespace host
