#pragma once
// The window's screenshot key: the frame on screen as a 960 x 720 PNG (the 4:3 picture) in the
// current folder, under the first free name retrace-NNNN.png.

#include "pc/frame.h"

namespace host {

// Saves it and says where on standard error, or says why not.
void save_screenshot(const pc::Frame& frame);

}  // namespace host
