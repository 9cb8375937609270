/*
 * Draws frames through SDL's accelerated renderer, or declines so that the caller can choose
 * another way. Creation tests the renderer before wrapping it. Each draw uploads the frame into a
 * streaming texture kept between calls, then lets the renderer stretch it over the picture area.
 */
#include "host/window/gpu_presenter.h"

#include <string>

namespace host {

namespace {

// Whether the renderer's OpenGL driver is one that draws on the CPU.
bool renders_in_software() {
  // No current context means the renderer is not running on OpenGL, so there is no driver name to
  // test.
  if (!SDL_GL_GetCurrentContext()) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const char* name = get_string ? reinterpret_cast<const char*>(get_string(kGlRenderer)) : nullptr;
  if (!name) return false;
  const std::string renderer(name);
  return renderer.find("llvmpipe") != std::string::npos ||
         renderer.find("softpipe") != std::string::npos ||
         renderer.find("Software") != std::string::npos;
}

}  // namespace

std::unique_ptr<GpuPresenter> GpuPresenter::create(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest pixel: sharp, whole pixels
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) return nullptr;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED) ||
      renders_in_software()) {
    // The renderer is released on refusal, since a window can have only one at a time.
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  return std::unique_ptr<GpuPresenter>(new GpuPresenter(renderer));
}

GpuPresenter::~GpuPresenter() {
  // The texture goes first: destroying the renderer frees its textures too.
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
}

void GpuPresenter::draw(const pc::Frame& frame) {
  // The texture is replaced only when the frame size changes; after a failed creation the next
  // draw tries again.
  if (!texture_ || frame.width != texture_width_ || frame.height != texture_height_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                 frame.width, frame.height);
    texture_width_ = frame.width;
    texture_height_ = frame.height;
  }
  if (!texture_) return;
  // Rows are packed with no padding: 320 pixels take 960 bytes.
  SDL_UpdateTexture(texture_, nullptr, frame.rgb, frame.width * 3);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const SDL_Rect area = picture_area(width, height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Clearing to black covers the borders outside the picture area, as the back buffer's old
  // contents are not dependable after a present.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &area);
  SDL_RenderPresent(renderer_);
}

}  // namespace host
