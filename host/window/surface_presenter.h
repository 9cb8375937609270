#pragma once
// Drawing on the CPU into the window's own surface (on X11 a shared-memory image): the frame is
// enlarged by whole pixels straight into it, and only the rows that changed are sent on.

#include <memory>
#include <string>

#include "host/window/presenter.h"
#include "host/window/whole_pixel_scaler.h"

namespace host {

class SurfacePresenter : public Presenter {
 public:
  // nullptr with `error` set when the window has no surface to draw into.
  static std::unique_ptr<SurfacePresenter> create(SDL_Window* window, std::string& error);
  ~SurfacePresenter() override;

  void draw(const pc::Frame& frame) override;
  void invalidate() override { invalid_ = true; }

 private:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}
  // The surface to scale into: the window's own when its pixels are 32-bit, else one of ours
  // that is converted into the window's.
  SDL_Surface* target(SDL_Surface* window_surface);

  SDL_Window* window_;
  WholePixelScaler scaler_;
  SDL_Surface* drawn_for_ = nullptr;  // the window surface last laid out, black around
  int drawn_width_ = 0;
  int drawn_height_ = 0;
  SDL_Surface* converted_ = nullptr;  // for windows whose pixels are not 32-bit
  bool invalid_ = true;
};

}  // namespace host
