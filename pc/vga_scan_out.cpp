// Scan-out: one frame from the register state at this moment, line by line as the CRTC walks
// memory. Every mode goes through the same address generator (start address, byte and pel
// panning, offset, maximum scan line, double scan, line compare, byte/word/doubleword
// addressing and the row-scan address substitutions); the frame's dot format picks the line
// drawer that turns a line's character clocks into dots.
#include <algorithm>
#include <array>
#include <cstring>

#include "pc/vga_scan_out.h"

namespace pc {

void Vga::scan_out(std::vector<uint8_t>& rgb, int& width, int& height) const {
  scan(rgb, width, height);
}

bool Vga::scan_out_if_changed(std::vector<uint8_t>& rgb, int& width, int& height) {
  if (!picture_changed_ && !timed_inputs_changed()) return false;
  scanned_inputs_ = scan(rgb, width, height);
  scanned_frames_ = frames_elapsed();
  picture_changed_ = false;
  return true;
}

TimedInputs Vga::scan(std::vector<uint8_t>& rgb, int& width, int& height) const {
  TimedInputs timed;
  scan::FrameSetup f;
  set_up_frame(f);
  width = f.width;
  height = f.height;
  const size_t row_bytes = static_cast<size_t>(width) * 3;
  rgb.resize(row_bytes * height);
  if (!f.running) {
    std::fill(rgb.begin(), rgb.end(), uint8_t{0});
    return timed;
  }

  const scan::LineDrawer draw = scan::line_drawer(f.format);
  // A panned line is drawn one character clock longer into `line` and copied from its pan
  // offset. An unpanned one goes straight into the frame when its drawer stores whole 64-bit
  // words of exactly the frame's pixels (8-dot graphics), but for the last line, whose drawer
  // would write past the frame's end; the others store a pixel or two at a time, which is
  // quicker into the small line buffer than across the frame.
  std::array<uint32_t, 257> fetched;
  std::array<uint8_t, 257 * 9 * 3 + 8> line;
  uint16_t row_start = f.start;
  int row_scan = f.preset_row_scan;
  bool scan_phase = false;
  bool split = false;
  int last_row_start = -1, last_row_scan = -1, last_shift = -1;

  for (int y = 0; y < height; ++y) {
    uint8_t* const out = rgb.data() + static_cast<size_t>(y) * row_bytes;
    const int shift = (split && !f.split_pans) ? 0 : f.pan;
    // A line fetched from the same row with the same panning repeats the one above.
    if (row_start == last_row_start && row_scan == last_row_scan && shift == last_shift) {
      std::memcpy(out, out - row_bytes, row_bytes);
    } else {
      const bool straight = shift == 0 && y + 1 < height && f.whole_stores;
      const scan::Fetch fetch = scan::fetch_line(f.addressing, memory_.data(), row_start, row_scan,
                                                 straight ? f.chars : f.chars + 1, fetched.data());
      draw(f, fetch, memory_.data(), straight ? out : line.data(), timed);
      if (!straight) std::memcpy(out, line.data() + shift * 3, row_bytes);
      last_row_start = row_start;
      last_row_scan = row_scan;
      last_shift = shift;
    }

    // Move to the next scan line.
    if (y == f.line_compare) {
      row_start = 0;
      row_scan = 0;
      scan_phase = false;
      split = true;
      continue;
    }
    if (f.scan_double) {
      scan_phase = !scan_phase;
      if (scan_phase) continue;
    }
    if (row_scan == f.max_scan) {
      row_scan = 0;
      row_start = static_cast<uint16_t>(row_start + f.row_step);
    } else {
      row_scan = (row_scan + 1) & 0x1F;
    }
  }
  return timed;
}

}  // namespace pc
