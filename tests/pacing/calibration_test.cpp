// The 386DX-33 model against the DOS build: the backdrop's build-up and the time on screen of
// Julia and object frames agree within 15 % with RETRACE.EXE in DOSBox at cycles=fixed 7500,
// the figures below (measured with scripts/pacing-figures --video on DOSBox's capture; see
// docs/architecture.md).
#include <gtest/gtest.h>

#include <vector>

#include "modex/modex.h"
#include "pc/cpu.h"
#include "platform/platform.h"
#include "scenes/fractal/fractal_scene.h"
#include "scenes/objects/object_scene.h"
#include "scenes/objects/shaded_fill.h"
#include "scenes/objects/star_field.h"
#include "tests/support/fresh_machine.h"

namespace {

using testing_support::FreshMachine;

constexpr double kTolerance = 0.15;

struct Range {
  int first, last;  // frames counted from 1
  double dosbox;    // mean retraces on screen in DOSBox
};

// The retrace of every page flip; presses Esc once `flips` have been seen, which ends the
// scene after its current frame.
class FlipRecorder : public pc::FrameSink {
 public:
  FlipRecorder(pc::Machine& m, size_t wanted) : machine_(m), wanted_(wanted) {}
  void on_frame(const pc::Frame& frame) override {
    if (frame.start_address != shown_) {
      shown_ = frame.start_address;
      flips.push_back(frame.number);
      if (flips.size() == wanted_) machine_.keyboard().key_event(platform::SCAN_ESC);
    }
  }
  double mean_run(const Range& r) const {
    return static_cast<double>(flips[static_cast<size_t>(r.last)] -
                               flips[static_cast<size_t>(r.first - 1)]) /
           (r.last - r.first + 1);
  }
  std::vector<uint64_t> flips;

 private:
  pc::Machine& machine_;
  size_t wanted_;
  uint16_t shown_ = 0;
};

pc::MachineConfig period_386() {
  pc::MachineConfig config;
  config.cpu = pc::find_cpu("386dx33");
  config.gus_port = 0;
  return config;
}

void expect_close(double ours, double dosbox, const char* what, int first, int last) {
  EXPECT_NEAR(ours, dosbox, dosbox * kTolerance) << what << " " << first << "-" << last;
}

TEST(Calibration, TheFractalSceneTakesAsLongAsInDosbox) {
  FreshMachine pc(period_386());
  show::fractal_scene = {};
  show::modex_set_mode(show::MODEX_320X240);
  const pc::Time start = pc.machine().now();
  show::draw_mandelbrot_backdrop();
  const double backdrop = pc::to_seconds(pc.machine().now() - start) * 59.713;
  EXPECT_NEAR(backdrop, 326, 326 * kTolerance) << "backdrop retraces";

  const Range julia[] = {{1, 10, 18.7}, {101, 120, 17.85}, {201, 220, 16.85}};
  FlipRecorder recorder(pc.machine(), 221);
  pc.machine().set_frame_sink(&recorder);
  show::run_fractal_scene();
  pc.machine().set_frame_sink(nullptr);
  ASSERT_GE(recorder.flips.size(), 221u);
  for (const Range& r : julia)
    expect_close(recorder.mean_run(r), r.dosbox, "Julia", r.first, r.last);
}

TEST(Calibration, ObjectFramesTakeAsLongAsInDosbox) {
  FreshMachine pc(period_386());
  show::object_scene_state = {};
  show::current_object = {};
  show::crossing_tables = {};
  show::star_field = {};
  show::modex_set_mode(show::MODEX_320X240);
  // Far away, coming near, and at the nearest (the rest of the measured ranges are in
  // docs/architecture.md; the test keeps to the first 400 frames for its running time).
  const Range objects[] = {{1, 50, 3.96}, {201, 250, 7.3}, {301, 400, 11.7}};
  FlipRecorder recorder(pc.machine(), 401);
  pc.machine().set_frame_sink(&recorder);
  show::run_object_scene();
  pc.machine().set_frame_sink(nullptr);
  show::object_scene_state = {};
  ASSERT_GE(recorder.flips.size(), 401u);
  for (const Range& r : objects) {
    expect_close(recorder.mean_run(r), r.dosbox, "object frames", r.first, r.last);
  }
}

}  // namespace
