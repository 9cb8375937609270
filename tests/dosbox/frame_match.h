#pragma once
// Compares DOSBox's captured frames with the frames of a hosted run of the same show: each
// captured frame is brought to the hosted frame's form (the DAC's 6-bit components widened as
// our VGA widens them, rows and columns repeated up to the hosted scan-line resolution) and
// looked up by the hash that the hosted frame log holds for every frame.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "tests/app/run_support.h"
#include "tests/dosbox/dosbox_run.h"

namespace dosbox_test {

// The show's scenes as frame ranges of a hosted run without keys, from its frame log.
struct SceneRange {
  std::string name;
  uint64_t first;
  uint64_t end;  // one past the last
};
std::vector<SceneRange> scene_ranges(const std::vector<app_test::LogLine>& log);

struct FrameComparison {
  struct Scene {
    uint64_t matched = 0;
  };
  uint64_t captured = 0;   // every frame of the capture
  uint64_t text_mode = 0;  // text mode: the console and DOS, drawn with DOSBox's own font
  uint64_t blank = 0;      // one colour all over: equal to many hosted frames, says nothing
  uint64_t settling = 0;   // the first frames after a change of frame size
  uint64_t backdrop = 0;   // the Mandelbrot backdrop while it is being drawn
  // Between one scene's last match and the next scene's first: the wipe after a scene that Esc
  // ended starts from a picture that the hosted run never shows.
  uint64_t transition = 0;
  uint64_t compared = 0;       // all others
  uint64_t matched = 0;        // compared frames equal to a hosted frame, in order
  uint64_t held_compared = 0;  // compared frames equal to the captured frame before them
  uint64_t held_matched = 0;
  uint64_t out_of_order = 0;  // equal to a hosted frame, but only to one before the last match
  std::map<std::string, Scene> scenes;
  std::vector<std::string> unmatched_held;  // a few examples: capture index and size
};

class FrameMatcher {
 public:
  explicit FrameMatcher(const std::vector<app_test::LogLine>& hosted);
  void add(const CapturedFrame& frame);
  // Judges the frames after the last match: call once after the last frame.
  void finish() { settle(true); }
  const FrameComparison& result() const { return result_; }

 private:
  struct HostedSize {
    int width, height;
  };
  std::vector<app_test::LogLine> hosted_;
  std::vector<SceneRange> scenes_;
  std::vector<HostedSize> sizes_;
  std::unordered_map<uint64_t, std::vector<uint64_t>> frames_by_hash_;
  FrameComparison result_;
  CapturedFrame previous_;
  int since_size_change_ = 0;
  bool in_backdrop_ = false;
  bool backdrop_done_ = false;
  uint64_t last_match_ = 0;
  std::string last_scene_;
  // Frames after the last match, judged once the next match shows whether they lie within a
  // scene or between two.
  struct Pending {
    uint64_t index;
    bool held;
    std::string what;
  };
  std::vector<Pending> pending_;
  void settle(bool between_scenes);
  std::string scene_of(uint64_t hosted_frame) const;
  std::vector<uint8_t> scaled_;
};

}  // namespace dosbox_test
