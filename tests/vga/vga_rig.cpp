/*
 * Writes a frame's RGB bytes to a PNG when an environment variable names the directory; a failed
 * write is only reported on standard error.
 */
#include "tests/vga/vga_rig.h"

#include <cstdlib>
#include <iostream>

#include "png/png_writer.h"

namespace vga_test {

void save_png(const Frame& frame, const std::string& name) {
  const char* dir = std::getenv("RETRACE_VGA_FRAMES");
  if (!dir) return;
  std::string error;
  if (!png::write_rgb(std::string(dir) + "/" + name + ".png", frame.width, frame.height,
                      frame.rgb.data(), error)) {
    std::cerr << error << "\n";
  }
}

}  // namespace vga_test
