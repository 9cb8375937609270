#pragma once
// Drawing with a graphics processor through SDL's renderer: the frame is uploaded at its scan
// size and enlarged by the GPU, sampling the nearest pixel.

#include <memory>

#include "host/window/presenter.h"

namespace host {

class GpuPresenter : public Presenter {
 public:
  // nullptr when the window has no accelerated renderer, or only one that rasterises on the
  // CPU (which costs far more than enlarging the frame ourselves).
  static std::unique_ptr<GpuPresenter> create(SDL_Window* window);
  ~GpuPresenter() override;

  void draw(const pc::Frame& frame) override;

 private:
  explicit GpuPresenter(SDL_Renderer* renderer) : renderer_(renderer) {}

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0;
  int texture_height_ = 0;
};

}  // namespace host
