#pragma once
// A frame at its scan size scaled to a picture of the monitor's 4:3 shape.

#include <cstdint>
#include <vector>

#include "pc/frame.h"

namespace host {

// Nearest-neighbour scaling of `frame` to width x height RGB pixels in `out`.
void scale_to_screen(const pc::Frame& frame, int width, int height, std::vector<uint8_t>& out);

}  // namespace host
