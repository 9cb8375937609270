#include "tests/dosbox/frame_match.h"

#include <xxhash.h>

#include <algorithm>
#include <cstdlib>

#include "hw/dac.h"

namespace dosbox_test {

namespace {
// Frames after a mode change that DOSBox may still show from the old settings.
constexpr int kSettlingFrames = 2;
// The programme's fixed frame counts (band wipes, the wait between modes, the Julia path, the
// four objects, the fill wipe).
constexpr uint64_t kPictureFrames = 1276, kLogoFrames = 600, kBetweenModes = 30, kJuliaFrames = 485,
                   kWipe = 60, kObjectFrames = 3996, kFillWipe = 119;

uint64_t parse_hash(const std::string& text) {
  return std::strtoull(text.c_str(), nullptr, 16);
}
}  // namespace

std::vector<SceneRange> scene_ranges(const std::vector<app_test::LogLine>& log) {
  // Sizes change at the mode sets: 320 x 400 (pictures, logo), 320 x 480 (fractal, objects),
  // 640 x 480 (text), 320 x 400 (final picture).
  std::vector<uint64_t> starts;
  for (size_t i = 0; i < log.size(); ++i) {
    if (i == 0 || log[i].width != log[i - 1].width || log[i].height != log[i - 1].height) {
      starts.push_back(log[i].frame);
    }
  }
  if (starts.size() < 4) return {};
  const uint64_t fractal = starts[1] + kBetweenModes;
  const uint64_t objects = fractal + kJuliaFrames + kWipe;
  return {{"pictures", 0, kPictureFrames},
          {"logo", kPictureFrames, kPictureFrames + kLogoFrames},
          {"fractal", fractal, fractal + kJuliaFrames},
          {"objects", objects, objects + kObjectFrames},
          {"text", starts[2], starts[3] - kFillWipe},
          {"final", starts[3], log.back().frame + 1}};
}

FrameMatcher::FrameMatcher(const std::vector<app_test::LogLine>& hosted)
    : hosted_(hosted), scenes_(scene_ranges(hosted)) {
  for (const auto& line : hosted_) {
    frames_by_hash_[parse_hash(line.hash)].push_back(line.frame);
    const bool known = std::any_of(sizes_.begin(), sizes_.end(), [&](const HostedSize& s) {
      return s.width == line.width && s.height == line.height;
    });
    if (!known) sizes_.push_back({line.width, line.height});
  }
  for (const auto& scene : scenes_) result_.scenes[scene.name];
}

void FrameMatcher::add(const CapturedFrame& frame) {
  FrameComparison& r = result_;
  ++r.captured;
  const bool same_size = frame.width == previous_.width && frame.height == previous_.height;
  since_size_change_ = same_size ? since_size_change_ + 1 : 0;
  const bool held = same_size && frame.rgb == previous_.rgb;
  previous_ = frame;

  if (frame.width == 720 || (frame.width == 640 && frame.height == 400)) {
    ++r.text_mode;
    return;
  }
  if (since_size_change_ < kSettlingFrames) {
    ++r.settling;
    return;
  }
  bool one_colour = true;
  for (size_t i = 3; i < frame.rgb.size() && one_colour; i += 3) {
    one_colour = std::equal(frame.rgb.begin(), frame.rgb.begin() + 3,
                            frame.rgb.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (one_colour) {
    ++r.blank;
    return;
  }

  // The hosted scan-line size: the same width (or twice it) and a whole multiple of the height.
  const HostedSize* target = nullptr;
  for (const HostedSize& s : sizes_) {
    if (s.width % frame.width == 0 && s.height % frame.height == 0 &&
        (!target || s.height < target->height)) {
      target = &s;
    }
  }
  uint64_t hash = 0;
  if (target) {
    const int sx = target->width / frame.width, sy = target->height / frame.height;
    scaled_.resize(static_cast<size_t>(target->width) * target->height * 3);
    uint8_t* out = scaled_.data();
    for (int y = 0; y < target->height; ++y) {
      const uint8_t* row = frame.rgb.data() + static_cast<size_t>(y / sy) * frame.width * 3;
      for (int x = 0; x < target->width; ++x) {
        const uint8_t* pixel = row + static_cast<size_t>(x / sx) * 3;
        for (int c = 0; c < 3; ++c) *out++ = hw::widen_dac(static_cast<uint8_t>(pixel[c] >> 2));
      }
    }
    hash = XXH3_64bits(scaled_.data(), scaled_.size());
  }

  // The smallest hosted frame at or after the last match with this picture.
  bool matched = false;
  uint64_t at = 0;
  if (const auto found = frames_by_hash_.find(hash); target && found != frames_by_hash_.end()) {
    const auto& frames = found->second;
    const auto next = std::lower_bound(frames.begin(), frames.end(), last_match_);
    if (next != frames.end()) {
      matched = true;
      at = *next;
    } else {
      ++r.out_of_order;
    }
  }

  // Between the first picture in 320 x 240 and the first Julia frame the backdrop is being
  // drawn row by row: the hosted run, computing in no time, never shows it unfinished.
  const auto fractal = std::find_if(scenes_.begin(), scenes_.end(),
                                    [](const SceneRange& s) { return s.name == "fractal"; });
  const bool julia =
      matched && fractal != scenes_.end() && at >= fractal->first && at < fractal->end;
  if (frame.width == 320 && frame.height == 240 && !backdrop_done_) {
    if (julia) {
      backdrop_done_ = true;
    } else {
      ++r.backdrop;
      return;
    }
  }

  if (!matched) {
    pending_.push_back({r.captured - 1, held,
                        "capture frame " + std::to_string(r.captured - 1) + " (" +
                            std::to_string(frame.width) + "x" + std::to_string(frame.height) +
                            ")"});
    return;
  }
  const std::string scene = scene_of(at);
  settle(scene != last_scene_);
  ++r.compared;
  ++r.matched;
  if (held) {
    ++r.held_compared;
    ++r.held_matched;
  }
  last_match_ = at;
  last_scene_ = scene;
  if (!scene.empty()) ++r.scenes[scene].matched;
}

std::string FrameMatcher::scene_of(uint64_t hosted_frame) const {
  for (const SceneRange& s : scenes_) {
    if (hosted_frame >= s.first && hosted_frame < s.end) return s.name;
  }
  return "";
}

void FrameMatcher::settle(bool between_scenes) {
  FrameComparison& r = result_;
  for (const Pending& p : pending_) {
    if (between_scenes) {
      ++r.transition;
      continue;
    }
    ++r.compared;
    if (p.held) {
      ++r.held_compared;
      if (r.unmatched_held.size() < 10) r.unmatched_held.push_back(p.what);
    }
  }
  pending_.clear();
}

}  // namespace dosbox_test
