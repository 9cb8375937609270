#include "host/window/present_schedule.h"

#include "host/common/frame_log.h"

namespace host {

bool PresentSchedule::due(const pc::Frame& frame, Clock::time_point now) {
  // A frame marked repeated holds the picture before it. Once the machine is seen to mark
  // them, any other frame is taken as changed; before that, its hash tells.
  if (frame.repeated) {
    marks_repeats_ = true;
  } else if (marks_repeats_) {
    ++latest_hash_;
  } else {
    latest_hash_ = frame_hash(frame);
  }
  if (!started_) {
    started_ = true;
    origin_ = now;
  }
  if (latest_hash_ == shown_hash_ && !redraw_) return false;
  const int64_t period = (now - origin_) / refresh_period_;
  if (period == last_period_) return false;
  last_period_ = period;
  shown_hash_ = latest_hash_;
  redraw_ = false;
  return true;
}

}  // namespace host
