// Frame timing: line and frame lengths from the CRTC totals, the character width and the dot
// clock, and the beam position at any time.
//
// All times are computed from one anchor (the start of a line) as anchor + n dots, each an
// exact fraction of the dot clock, so no rounding accumulates from frame to frame. A write that
// changes the timing moves the anchor to the moment of the write and keeps the beam's line.
#include <algorithm>

#include "pc/vga.h"

namespace pc {

namespace {
constexpr int64_t kDotClocks[4] = {25'175'000, 28'322'000, 25'175'000, 25'175'000};
}  // namespace

Vga::Timing Vga::compute_timing() const {
  Timing t;
  t.dot_hz = kDotClocks[(misc_ >> 2) & 3];
  const int64_t dots_per_char = (sequencer_[1] & 0x01) ? 8 : 9;
  // Dot clock / 2 (SEQ01 bit 3) makes every character take twice as long.
  const int64_t clock_scale = (sequencer_[1] & 0x08) ? 2 : 1;
  const int64_t total_chars = crtc_[0x00] + 5;
  const int64_t display_chars = std::min<int64_t>(crtc_[0x01] + 1, total_chars);
  t.line_dots = total_chars * dots_per_char * clock_scale;
  t.display_dots = display_chars * dots_per_char * clock_scale;

  const uint8_t overflow = crtc_[0x07];
  const int vt = crtc_[0x06] | ((overflow & 0x01) << 8) | ((overflow & 0x20) << 4);
  const int vde = crtc_[0x12] | ((overflow & 0x02) << 7) | ((overflow & 0x40) << 3);
  const int vrs = crtc_[0x10] | ((overflow & 0x04) << 6) | ((overflow & 0x80) << 2);
  t.total_lines = vt + 2;
  t.display_lines = std::min(vde + 1, t.total_lines);
  t.vsync_start = vrs;
  // Sync ends at the first later line whose low four bits match CR11 bits 3-0.
  int length = ((crtc_[0x11] & 0x0F) - vrs) & 0x0F;
  if (length == 0) length = 16;
  t.vsync_end = std::min(vrs + length, t.total_lines);
  return t;
}

Time Vga::dot_time(int64_t dot) const {
  return anchor_time_ + RationalPeriod{1, timing_.dot_hz}.after(dot);
}

Vga::Beam Vga::beam_at(Time t) const {
  const RationalPeriod dot{1, timing_.dot_hz};
  const Time elapsed = t - anchor_time_;
  int64_t dots = elapsed > 0 ? dot.count_at(elapsed) : 0;
  // count_at and after round differently at exact boundaries; settle on after().
  while (dots > 0 && dot.after(dots) > elapsed) --dots;
  while (dot.after(dots + 1) <= elapsed) ++dots;
  return {dots / timing_.line_dots, dots % timing_.line_dots};
}

int Vga::frame_line(int64_t line) const {
  return static_cast<int>((anchor_line_ + line) % timing_.total_lines);
}

uint8_t Vga::status_at(int64_t line, int64_t dot) const {
  const int f = frame_line(line);
  uint8_t s = 0;
  if (f >= timing_.vsync_start && f < timing_.vsync_end) s |= 0x08;
  if (f >= timing_.display_lines || dot >= timing_.display_dots) s |= 0x01;
  return s;
}

int64_t Vga::frames_elapsed() const {
  const Beam b = beam_at(now_);
  return anchor_frames_ + (anchor_line_ + b.line) / timing_.total_lines;
}

void Vga::retime() {
  const Timing next = compute_timing();
  if (next == timing_) return;
  const Beam b = beam_at(now_);
  const int line = frame_line(b.line);
  anchor_frames_ = frames_elapsed();
  timing_ = next;
  anchor_time_ = now_;
  anchor_line_ = line < timing_.total_lines ? line : 0;
  if (line >= next.total_lines) ++anchor_frames_;
}

// The status bits change only at a line start or at the end of a line's display enable, so
// the search visits those moments in order; a whole frame without a change means never.
Time Vga::next_status_change() const {
  const Beam b = beam_at(now_);
  const uint8_t current = status_at(b.line, b.dot);
  const int64_t ld = timing_.line_dots;
  const int64_t hd = timing_.display_dots;
  for (int64_t line = b.line; line <= b.line + timing_.total_lines + 1; ++line) {
    if (hd < ld && (line > b.line || b.dot < hd) && status_at(line, hd) != current) {
      return dot_time(line * ld + hd);
    }
    if (status_at(line + 1, 0) != current) return dot_time((line + 1) * ld);
  }
  return kNever;
}

Time Vga::next_vertical_sync() const {
  if (timing_.vsync_start >= timing_.total_lines) return kNever;
  const Beam b = beam_at(now_);
  const int f = frame_line(b.line);
  int64_t ahead = (timing_.vsync_start - f + timing_.total_lines) % timing_.total_lines;
  if (ahead == 0) ahead = timing_.total_lines;  // strictly after now
  return dot_time((b.line + ahead) * timing_.line_dots);
}

double Vga::refresh_hz() const {
  return static_cast<double>(timing_.dot_hz) /
         static_cast<double>(timing_.line_dots * timing_.total_lines);
}

}  // namespace pc
