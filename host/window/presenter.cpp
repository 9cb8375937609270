/*
 * Fits the 4:3 box by shrinking one side: 1920 x 1080 gives 1440 x 1080 at x 240.
 */
#include "host/window/presenter.h"

namespace host {

SDL_Rect picture_area(int width, int height) {
  SDL_Rect area{0, 0, width, height};
  if (width * 3 > height * 4) {
    area.w = height * 4 / 3;
    area.x = (width - area.w) / 2;
  } else {
    area.h = width * 3 / 4;
    area.y = (height - area.h) / 2;
  }
  return area;
}

}  // namespace host
