/*
 * Fills an RGB picture by copying, for each target pixel, the source pixel at the same relative
 * position.
 */
#include "host/common/screen_scale.h"

namespace host {

void scale_to_screen(const pc::Frame& frame, int width, int height, std::vector<uint8_t>& out) {
  out.resize(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    // The division rounds down, so the last row stays inside the frame: from 400 rows to 480, y =
    // 479 reads row 399.
    const uint8_t* row =
        frame.rgb + static_cast<size_t>(y * frame.height / height) * frame.width * 3;
    uint8_t* dst = out.data() + static_cast<size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = row + static_cast<size_t>(x * frame.width / width) * 3;
      dst[3 * x] = p[0];
      dst[3 * x + 1] = p[1];
      dst[3 * x + 2] = p[2];
    }
  }
}

}  // namespace host
