/*
 * Draws frames by scaling them into a 32-bit canvas, which is either the window's surface or a
 * converted copy, and then sending the result to the window. Each draw fetches the surface again,
 * decides whether everything must be laid out anew, scales, and records what it drew for. That
 * record lets the next draw touch only changed rows.
 */
#include "host/window/surface_presenter.h"

namespace host {

namespace {

PixelLayout layout_of(const SDL_PixelFormat& format) {
  PixelLayout layout;
  layout.red_shift = format.Rshift;
  layout.green_shift = format.Gshift;
  layout.blue_shift = format.Bshift;
  layout.fixed = format.Amask;
  return layout;
}

bool takes_scaled_pixels(const SDL_PixelFormat& format) {
  // Eight bits a channel at byte positions, as the scaler writes them.
  return format.BytesPerPixel == 4 && format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0 &&
         format.Rshift % 8 == 0 && format.Gshift % 8 == 0 && format.Bshift % 8 == 0;
}

}  // namespace

std::unique_ptr<SurfacePresenter> SurfacePresenter::create(SDL_Window* window, std::string& error) {
  if (!SDL_GetWindowSurface(window)) {
    error = std::string("cannot draw into the window (") + SDL_GetError() + ")";
    return nullptr;
  }
  return std::unique_ptr<SurfacePresenter>(new SurfacePresenter(window));
}

SurfacePresenter::~SurfacePresenter() {
  if (converted_) SDL_FreeSurface(converted_);
}

SDL_Surface* SurfacePresenter::target(SDL_Surface* window_surface) {
  if (takes_scaled_pixels(*window_surface->format)) return window_surface;
  // The copy is kept between draws, since the scaler skips unchanged rows and relies on their
  // pixels still being there.
  if (!converted_ || converted_->w != window_surface->w || converted_->h != window_surface->h) {
    if (converted_) SDL_FreeSurface(converted_);
    converted_ = SDL_CreateRGBSurfaceWithFormat(0, window_surface->w, window_surface->h, 32,
                                                SDL_PIXELFORMAT_XRGB8888);
  }
  return converted_;
}

void SurfacePresenter::draw(const pc::Frame& frame) {
  // SDL makes a new surface after the window changed size.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  SDL_Surface* canvas = target(surface);
  if (!canvas) return;
  const SDL_Rect area = picture_area(canvas->w, canvas->h);
  // The size is compared as well as the pointer, because a new surface can be allocated at the
  // address of the old one.
  const bool whole = invalid_ || surface != drawn_for_ || surface->w != drawn_width_ ||
                     surface->h != drawn_height_;
  if (whole) SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, 0, 0, 0));
  // Leaving here keeps invalid_ and the drawn_ fields as they were, so a whole draw that was due
  // stays due.
  if (SDL_MUSTLOCK(canvas) && SDL_LockSurface(canvas) != 0) return;
  // The pitch is in bytes and area.x in pixels, hence the 4 bytes a pixel that target() guarantees
  // for either canvas.
  auto* pixels = static_cast<uint8_t*>(canvas->pixels) +
                 static_cast<size_t>(area.y) * static_cast<size_t>(canvas->pitch) +
                 static_cast<size_t>(area.x) * 4;
  const RowSpan rows = scaler_.scale(frame, pixels, static_cast<size_t>(canvas->pitch), area.w,
                                     area.h, layout_of(*canvas->format), whole);
  if (SDL_MUSTLOCK(canvas)) SDL_UnlockSurface(canvas);
  invalid_ = false;
  drawn_for_ = surface;
  drawn_width_ = surface->w;
  drawn_height_ = surface->h;
  if (canvas != surface) {
    // The blit converts the pixels to the window's format and covers the full canvas, even when no
    // row changed.
    SDL_BlitSurface(canvas, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(window_);
  } else if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (!rows.empty()) {
    // Rows count from the top of the picture, not of the window: at 1280 x 1024 the picture starts
    // at y 32, so rows 100 to 104 become y 132, height 4.
    const SDL_Rect changed{area.x, area.y + rows.first, area.w, rows.end - rows.first};
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
  }
}

}  // namespace host
