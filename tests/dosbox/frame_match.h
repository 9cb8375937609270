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

#include "tests/dosbox/dosbox_run.h"
#include "tests/support/run_support.h"

namespace dosbox_test {

// The show's scenes as frame ranges of a hosted run without keys, from its frame log.
struct SceneRange {
  std::string name;
  uint64_t first;
  uint64_t end;  // one past the last
};
std::vector<SceneRange> scene_ranges(const std::vector<app_test::LogLine>& log);

// The hosted frames that torn and wiping frames are checked against, as a --frame-list: the
// logo scene, the scenes that Esc may end while they draw into a hidden page (fractal,
// objects: a wipe can start from the frame drawn there) and every frame between two scenes.
std::string frames_to_compare_with(const std::vector<app_test::LogLine>& log);

struct FrameComparison {
  struct Scene {
    uint64_t matched = 0;
    uint64_t torn = 0;
    // Frames of a wipe that starts from the picture of the last match (Esc ended its scene
    // early): the wiped lines from the top equal a hosted frame of the wipe between the same two
    // scenes, the rest equals the last matched hosted frame.
    uint64_t wiping = 0;
  };
  uint64_t captured = 0;   // every frame of the capture
  uint64_t text_mode = 0;  // text mode: the console and DOS, drawn with DOSBox's own font
  uint64_t blank = 0;      // one colour all over: equal to many hosted frames, says nothing
  uint64_t settling = 0;   // the first frames after a change of frame size
  uint64_t backdrop = 0;   // the Mandelbrot backdrop while it is being drawn
  // Between one scene's last match and the next scene's first: the wipe after a scene that Esc
  // ended starts from a picture that the hosted run never shows.
  uint64_t transition = 0;
  uint64_t compared = 0;  // all others
  uint64_t matched = 0;   // compared frames equal to a hosted frame, in order
  // Compared frames torn between the hosted frame of the last match and the next one: the
  // program draws into the page being shown, and DOSBox turns video memory into scan lines a
  // quarter of the screen at a time. Each quarter shows the new frame down to a row and the
  // old one below it (the row being written at that moment holds pixels of both).
  uint64_t torn = 0;
  // Frames of a wipe that starts from the picture of the last match (Esc ended its scene
  // early): the wiped lines from the top equal a hosted frame of the wipe between the same two
  // scenes, the rest equals the last matched hosted frame.
  uint64_t wiping = 0;
  uint64_t held_compared = 0;  // compared frames equal to the captured frame before them
  uint64_t held_matched = 0;
  uint64_t out_of_order = 0;  // equal to a hosted frame, but only to one before the last match
  std::map<std::string, Scene> scenes;
  std::vector<std::string> unmatched_held;  // a few examples: capture index and size
  // Every compared frame without a hosted match: capture index, and the hosted frame of the
  // last match before it.
  struct Unmatched {
    uint64_t index;
    uint64_t after;
    bool held;
  };
  std::vector<Unmatched> unmatched;
  std::vector<Unmatched> between;  // the frames counted in `transition`
};

class FrameMatcher {
 public:
  // `hosted_frames` names a folder of the hosted run's frames as PNG (frame-NNNNNN.png), for
  // the frames that a torn frame may be made of; empty: no frame counts as torn.
  FrameMatcher(const std::vector<app_test::LogLine>& hosted, std::string hosted_frames = "");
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
    uint64_t after;
    bool held;
    std::string what;
  };
  std::vector<Pending> pending_;
  void settle(bool between_scenes);
  std::string hosted_frames_;
  std::map<uint64_t, std::vector<uint8_t>> loaded_;  // hosted frames read from PNG, by number
  const std::vector<uint8_t>* hosted_pixels(uint64_t frame, int width, int height);
  bool wiping_from(const std::vector<uint8_t>& start, int width, int height);
  bool torn_between(const std::vector<uint8_t>& older, const std::vector<uint8_t>& newer, int width,
                    int height) const;
  std::string scene_of(uint64_t hosted_frame) const;
  std::vector<uint8_t> scaled_;
  std::vector<uint8_t> last_matched_;  // the captured frame of the last match, scaled
};

}  // namespace dosbox_test
