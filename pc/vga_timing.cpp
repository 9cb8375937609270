// Frame timing: line and frame lengths from the CRTC totals, the character width and the dot
// clock, and the beam position at any time.
//
// All times are computed from one anchor (the start of a line) as anchor + n dots, each an
// exact fraction of the dot clock, so no rounding accumulates from frame to frame. A write that
// changes the timing moves the anchor to the moment of the write and keeps the beam's line.
// Programs poll input status 1 about twice a line, so the beam is followed forward line by
// line with precomputed quotients and remainders; a division is paid only when time jumps.
#include <algorithm>

#include "hw/vga_registers.h"
#include "pc/vga.h"

namespace pc {

namespace r = hw::vga;

namespace {
constexpr int64_t kDotClocks[4] = {25'175'000, 28'322'000, 25'175'000, 25'175'000};
}  // namespace

Vga::Timing Vga::compute_timing() const {
  Timing t;
  t.dot_hz = kDotClocks[(misc_ & r::kMiscClockSelect) >> 2];
  const uint8_t clocking = sequencer_[r::kSeqClockingMode];
  const int64_t dots_per_char = (clocking & r::kClockingDots8) ? 8 : 9;
  // Dot clock / 2 makes every character take twice as long.
  const int64_t clock_scale = (clocking & r::kClockingHalfDotClock) ? 2 : 1;
  const int64_t total_chars = crtc_[r::kCrtcHorizontalTotal] + 5;
  const int64_t display_chars =
      std::min<int64_t>(crtc_[r::kCrtcHorizontalDisplayEnd] + 1, total_chars);
  t.line_dots = total_chars * dots_per_char * clock_scale;
  t.display_dots = display_chars * dots_per_char * clock_scale;

  const uint8_t overflow = crtc_[r::kCrtcOverflow];
  auto ten_bits = [overflow](uint8_t low, uint8_t bit8, uint8_t bit9) {
    return low | ((overflow & bit8) ? 0x100 : 0) | ((overflow & bit9) ? 0x200 : 0);
  };
  const int vt = ten_bits(crtc_[r::kCrtcVerticalTotal], r::kOverflowVerticalTotal8,
                          r::kOverflowVerticalTotal9);
  const int vde = ten_bits(crtc_[r::kCrtcVerticalDisplayEnd], r::kOverflowVerticalDisplayEnd8,
                           r::kOverflowVerticalDisplayEnd9);
  const int vrs = ten_bits(crtc_[r::kCrtcVerticalRetraceStart], r::kOverflowVerticalRetraceStart8,
                           r::kOverflowVerticalRetraceStart9);
  t.total_lines = vt + 2;
  t.display_lines = std::min(vde + 1, t.total_lines);
  t.vsync_start = vrs;
  // Sync ends at the first later line whose low four bits match the retrace end.
  int length = ((crtc_[r::kCrtcVerticalRetraceEnd] & r::kVerticalRetraceEndMask) - vrs) & 0x0F;
  if (length == 0) length = 16;
  t.vsync_end = std::min(vrs + length, t.total_lines);
  return t;
}

// A new anchor or timing: line 0 of the anchor starts at anchor_time_.
void Vga::restart_beam() {
  beam_.line = PeriodSteps(RationalPeriod{timing_.line_dots, timing_.dot_hz}, anchor_time_);
  beam_.frame_line = anchor_line_;
  beam_.frames = 0;
  display_split_ = PeriodSplit::of(timing_.display_dots, timing_.dot_hz);
  far_ = 2 * timing_.total_lines * PeriodSplit::of(timing_.line_dots, timing_.dot_hz).whole;
  sync_asked_ = kNever;
  status_from_ = kNever;
}

// The beam at now_: stepped forward from where it was, or sought when time went back or far.
const Vga::Beam& Vga::beam() const {
  Beam& b = beam_;
  if (now_ >= b.line.time() && now_ - b.line.time() <= far_) {
    while (b.line.next() <= now_) {
      b.line.step();
      if (++b.frame_line == timing_.total_lines) {
        b.frame_line = 0;
        ++b.frames;
      }
    }
    return b;
  }
  b.line.seek_time(now_);
  const int64_t lines = anchor_line_ + b.line.count();
  b.frame_line = static_cast<int>(lines % timing_.total_lines);
  b.frames = lines / timing_.total_lines;
  return b;
}

// The end of display enable on the beam's line or a later one.
Time Vga::display_end(const Beam& b, int64_t lines_ahead) const {
  return b.line.ahead(lines_ahead, display_split_);
}

uint8_t Vga::status_of(int frame_line, bool after_display_end) const {
  uint8_t s = 0;
  if (frame_line >= timing_.vsync_start && frame_line < timing_.vsync_end) {
    s |= r::kStatusVerticalRetrace;
  }
  if (frame_line >= timing_.display_lines || after_display_end) s |= r::kStatusDisplayDisabled;
  return s;
}

int64_t Vga::frames_elapsed() const {
  return anchor_frames_ + beam().frames;
}

void Vga::retime() {
  const Timing next = compute_timing();
  if (next == timing_) return;
  const int line = beam().frame_line;
  anchor_frames_ = frames_elapsed();
  timing_ = next;
  anchor_time_ = now_;
  anchor_line_ = line < timing_.total_lines ? line : 0;
  if (line >= next.total_lines) ++anchor_frames_;
  restart_beam();
}

uint8_t Vga::status_now() {
  if (now_ == status_until_ && status_from_ <= now_) {
    // The change has come: what follows it is found at the next search.
    status_ = status_then_;
    status_from_ = now_;
    return status_;
  }
  const Beam& b = beam();
  return status_of(b.frame_line, now_ >= display_end(b));
}

// The status bits change only at a line start or at the end of a line's display enable, so
// the search visits those moments in order; a whole frame without a change means never.
Time Vga::find_status_change() const {
  const Beam& b = beam();
  const bool has_blank = timing_.display_dots < timing_.line_dots;
  const bool before_end = now_ < display_end(b);
  const uint8_t current = status_of(b.frame_line, !before_end);
  auto found = [&](Time at, uint8_t then) {
    status_from_ = now_;
    status_until_ = at;
    status_ = current;
    status_then_ = then;
    return at;
  };
  if (has_blank && before_end) {
    const uint8_t then = status_of(b.frame_line, true);
    if (then != current) return found(display_end(b), then);
  }
  int line = b.frame_line;
  for (int64_t ahead = 1; ahead <= timing_.total_lines + 1; ++ahead) {
    if (++line == timing_.total_lines) line = 0;
    const uint8_t at_start = status_of(line, false);
    if (at_start != current) return found(b.line.ahead(ahead), at_start);
    if (has_blank) {
      const uint8_t at_end = status_of(line, true);
      if (at_end != current) return found(display_end(b, ahead), at_end);
    }
  }
  return kNever;
}

Time Vga::find_vertical_sync() const {
  if (timing_.vsync_start >= timing_.total_lines) return kNever;
  const Beam& b = beam();
  int64_t ahead = (timing_.vsync_start - b.frame_line + timing_.total_lines) % timing_.total_lines;
  if (ahead == 0) ahead = timing_.total_lines;  // strictly after now
  sync_asked_ = now_;
  sync_answer_ = b.line.ahead(ahead);
  return sync_answer_;
}

double Vga::refresh_hz() const {
  return static_cast<double>(timing_.dot_hz) /
         static_cast<double>(timing_.line_dots * timing_.total_lines);
}

}  // namespace pc
