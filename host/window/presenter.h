#pragma once
// Draws frames into the window: the 4:3 picture as large as the window allows, centred, with
// black around it.

#include <SDL.h>

#include "pc/frame.h"

namespace host {

class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void draw(const pc::Frame& frame) = 0;
  // The window's picture was lost (exposed, resized): the next draw redraws all of it.
  virtual void invalidate() {}
};

// The largest 4:3 rectangle centred in `width` x `height` pixels.
SDL_Rect picture_area(int width, int height);

}  // namespace host
