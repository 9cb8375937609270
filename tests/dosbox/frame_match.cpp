#include "tests/dosbox/frame_match.h"

#include <png.h>
#include <xxhash.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "hw/dac.h"

namespace dosbox_test {

namespace {
// Frames after a mode change that DOSBox may still show from the old settings.
constexpr int kSettlingFrames = 2;
// DOSBox makes the scan lines of a frame in this many equal parts, each from video memory as
// it is at one moment.
constexpr int kScanOutParts = 4;
// Scan lines of one part that may hold pixels of both frames: one video row repeated (the
// logo scene shows each row four times).
constexpr int kMixedLines = 4;
// Hosted frames kept in memory once read: more than the longest wipe.
constexpr size_t kKeptFrames = 128;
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

std::string frames_to_compare_with(const std::vector<app_test::LogLine>& log) {
  const auto scenes = scene_ranges(log);
  std::string list;
  auto add = [&](uint64_t first, uint64_t end) {
    if (first >= end) return;
    if (!list.empty()) list += ",";
    list += std::to_string(first) + "-" + std::to_string(end - 1);
  };
  for (size_t i = 0; i < scenes.size(); ++i) {
    const std::string& name = scenes[i].name;
    if (name == "logo" || name == "fractal" || name == "objects") {
      add(scenes[i].first, scenes[i].end);
    }
    if (i + 1 < scenes.size()) add(scenes[i].end, scenes[i + 1].first);
  }
  return list;
}

FrameMatcher::FrameMatcher(const std::vector<app_test::LogLine>& hosted, std::string hosted_frames)
    : hosted_(hosted), scenes_(scene_ranges(hosted)), hosted_frames_(std::move(hosted_frames)) {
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

  // Torn between the last match and the next hosted frame, or between the two after it when
  // DOSBox never showed the one in between whole.
  bool torn = false;
  for (uint64_t n = last_match_; !matched && target && !hosted_frames_.empty() && !torn &&
                                 n <= last_match_ + 1 && n + 1 < hosted_.size();
       ++n) {
    const auto* older = hosted_pixels(n, target->width, target->height);
    const auto* newer = hosted_pixels(n + 1, target->width, target->height);
    torn = older && newer && torn_between(*older, *newer, target->width, target->height);
  }
  if (torn) {
    ++r.compared;
    ++r.torn;
    if (const std::string scene = scene_of(last_match_); !scene.empty()) ++r.scenes[scene].torn;
    return;
  }
  if (!matched && target && !hosted_frames_.empty()) {
    // The wipe starts from the picture shown last (its captured frame is that hosted frame,
    // pixel for pixel) or from the one drawn into the hidden page as Esc came.
    const auto* next = hosted_pixels(last_match_ + 1, target->width, target->height);
    if ((last_matched_.size() == scaled_.size() &&
         wiping_from(last_matched_, target->width, target->height)) ||
        (next && wiping_from(*next, target->width, target->height))) {
      ++r.compared;
      ++r.wiping;
      if (const std::string scene = scene_of(last_match_); !scene.empty()) ++r.scenes[scene].wiping;
      return;
    }
  }
  if (!matched) {
    pending_.push_back({r.captured - 1, last_match_, held,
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
  last_matched_ = scaled_;
  if (!scene.empty()) ++r.scenes[scene].matched;
}

const std::vector<uint8_t>* FrameMatcher::hosted_pixels(uint64_t frame, int width, int height) {
  if (const auto found = loaded_.find(frame); found != loaded_.end()) return &found->second;
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%06lu.png", static_cast<unsigned long>(frame));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, (hosted_frames_ + name).c_str())) return nullptr;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
  if (!read || static_cast<int>(image.width) != width || static_cast<int>(image.height) != height)
    return nullptr;
  // Frames come in order: keep the latest, enough for the longest wipe.
  while (loaded_.size() >= kKeptFrames) loaded_.erase(loaded_.begin());
  return &(loaded_[frame] = std::move(pixels));
}

bool FrameMatcher::wiping_from(const std::vector<uint8_t>& start, int width, int height) {
  const size_t row = static_cast<size_t>(width) * 3;
  auto line_equal = [&](const std::vector<uint8_t>& frame, int y) {
    return std::equal(frame.data() + y * row, frame.data() + (y + 1) * row,
                      scaled_.data() + y * row);
  };
  // The hosted wipe frames of the gap after the last match's scene.
  const std::string scene = scene_of(last_match_);
  for (size_t i = 0; i + 1 < scenes_.size(); ++i) {
    if (scenes_[i].name != scene) continue;
    for (uint64_t j = scenes_[i].end; j < scenes_[i + 1].first; ++j) {
      const auto* wiped = hosted_pixels(j, width, height);
      if (!wiped) continue;
      int y = 0;
      bool any_wiped = false;
      for (; y < height && line_equal(*wiped, y); ++y) any_wiped |= !line_equal(start, y);
      int rest = y;
      for (; rest < height && line_equal(start, rest); ++rest) {
      }
      if (rest == height && any_wiped) return true;
    }
  }
  return false;
}

bool FrameMatcher::torn_between(const std::vector<uint8_t>& older,
                                const std::vector<uint8_t>& newer, int width, int height) const {
  const size_t row = static_cast<size_t>(width) * 3;
  auto line = [&](const std::vector<uint8_t>& frame, int y) { return frame.data() + y * row; };
  auto line_equal = [&](const std::vector<uint8_t>& frame, int y) {
    return std::equal(line(frame, y), line(frame, y) + row, scaled_.data() + y * row);
  };
  if (height % kScanOutParts != 0) return false;
  const int part = height / kScanOutParts;
  bool any_new = false, any_old = false;
  for (int first = 0; first < height; first += part) {
    // New lines from the top of the part, then a few mixed ones, then old lines to its end.
    int y = first;
    for (; y < first + part && line_equal(newer, y); ++y) any_new |= !line_equal(older, y);
    int mixed = 0;
    for (; y < first + part && !line_equal(older, y); ++y, ++mixed) {
      if (mixed == kMixedLines) return false;
      for (size_t i = 0; i < row; ++i) {
        const uint8_t shown = scaled_[y * row + i];
        if (shown != line(older, y)[i] && shown != line(newer, y)[i]) return false;
      }
      any_new = any_old = true;
    }
    for (; y < first + part; ++y) {
      if (!line_equal(older, y)) return false;
      any_old |= !line_equal(newer, y);
    }
  }
  return any_new && any_old;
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
      r.between.push_back({p.index, p.after, p.held});
      continue;
    }
    ++r.compared;
    r.unmatched.push_back({p.index, p.after, p.held});
    if (p.held) {
      ++r.held_compared;
      if (r.unmatched_held.size() < 10) r.unmatched_held.push_back(p.what);
    }
  }
  pending_.clear();
}

}  // namespace dosbox_test
