/*
 * Scales the frame to a fixed size, independent of the window's, picks an unused file name and
 * writes the PNG there.
 */
#include "host/window/screenshot.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "host/common/screen_scale.h"
#include "png/png_writer.h"

namespace host {

namespace {
constexpr int kWidth = 960;
constexpr int kHeight = 720;
}  // namespace

void save_screenshot(const pc::Frame& frame) {
  std::vector<uint8_t> picture;
  scale_to_screen(frame, kWidth, kHeight, picture);
  std::string path;
  // Counts up from 1, so a file that already exists is passed over, not overwritten; past 9999 the
  // number grows to five digits.
  for (int n = 1;; ++n) {
    char name[40];
    std::snprintf(name, sizeof name, "retrace-%04d.png", n);
    if (!std::filesystem::exists(name)) {
      path = (std::filesystem::current_path() / name).string();
      break;
    }
  }
  std::string error;
  if (png::write_rgb(path, kWidth, kHeight, picture.data(), error)) {
    std::cerr << "retrace: screenshot saved to " << path << "\n";
  } else {
    std::cerr << "retrace: screenshot not saved: " << error << "\n";
  }
}

}  // namespace host
