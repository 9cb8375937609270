// The executable with --cpu: the instant PC is the default, a period PC gives the same
// programme at its own pace (the backdrop over seconds, the first Julia frame later) and the
// same output from run to run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/run_support.h"

namespace {

using app_test::LogLine;
using app_test::read_frame_log;
using app_test::run_retrace;
using app_test::temp_path;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Esc, held for some frames (a paced logo frame may span two retraces), cuts the logo scene
// short and is let go before the fractal scene; then enough frames for the backdrop and the
// first Julia frames at 386 speed.
const std::string kRun = "--headless --answers 11 --keys esc@1300-1310 --max-frames 2100";

// The first frame of the 320 x 240 mode, and the first that shows the scene's second page:
// the first Julia frame.
struct FractalStart {
  size_t mode_set = 0;
  size_t first_julia = 0;
};
FractalStart fractal_start(const std::vector<LogLine>& log) {
  FractalStart s;
  size_t i = 0;
  while (i < log.size() && log[i].height != 480) ++i;
  s.mode_set = i;
  while (i < log.size() && log[i].start_address != 0x7D00) ++i;
  s.first_julia = i;
  return s;
}

TEST(PacedRun, TheInstantPcIsTheDefault) {
  const std::string a = temp_path("default.csv"), b = temp_path("instant.csv");
  const std::string wa = temp_path("default.wav"), wb = temp_path("instant.wav");
  const std::string run = "--headless --answers 11 --max-frames 300";
  ASSERT_EQ(run_retrace(run + " --frame-log " + a + " --wav " + wa).exit_code, 0);
  ASSERT_EQ(run_retrace(run + " --cpu instant --frame-log " + b + " --wav " + wb).exit_code, 0);
  EXPECT_EQ(slurp(a), slurp(b));
  EXPECT_EQ(slurp(wa), slurp(wb));
}

TEST(PacedRun, APeriodPcShowsTheBackdropGrowingAndTheJuliaSetLater) {
  const std::string instant = temp_path("fast.csv");
  ASSERT_EQ(run_retrace(kRun + " --frame-log " + instant).exit_code, 0);
  const auto fast = fractal_start(read_frame_log(instant));

  std::string logs[2], wavs[2];
  for (int run = 0; run < 2; ++run) {
    logs[run] = temp_path("paced" + std::to_string(run) + ".csv");
    wavs[run] = temp_path("paced" + std::to_string(run) + ".wav");
    const auto r =
        run_retrace(kRun + " --cpu 386dx33 --frame-log " + logs[run] + " --wav " + wavs[run]);
    ASSERT_EQ(r.exit_code, 0) << r.err;
  }
  // The same options give the same frames and sound, bit for bit.
  EXPECT_EQ(slurp(logs[0]), slurp(logs[1]));
  EXPECT_EQ(slurp(wavs[0]), slurp(wavs[1]));

  const auto log = read_frame_log(logs[0]);
  ASSERT_EQ(log.size(), 2100u);
  for (size_t n = 0; n < log.size(); ++n) {
    ASSERT_EQ(log[n].frame, n);  // frame N is still the N-th retrace
    if (n > 0) {
      ASSERT_GT(log[n].time_s, log[n - 1].time_s);
    }
  }
  const auto slow = fractal_start(log);
  ASSERT_LT(slow.first_julia, log.size());
  // On the instant PC the Julia set follows the 30 frames of waiting at once; at 386 speed the
  // backdrop first grows for seconds, a new picture at nearly every retrace.
  EXPECT_EQ(fast.first_julia - fast.mode_set, 30u);
  EXPECT_GT(slow.first_julia - slow.mode_set, 30u + 120u);
  EXPECT_GT(slow.first_julia, fast.first_julia);
  size_t changes = 0;
  for (size_t n = slow.mode_set + 31; n < slow.first_julia; ++n) {
    changes += log[n].hash != log[n - 1].hash;
  }
  EXPECT_GT(changes, (slow.first_julia - slow.mode_set - 31) * 9 / 10);
}

TEST(PacedRun, TheCpuIsChosenByNameFromTheList) {
  const auto help = run_retrace("--help");
  EXPECT_EQ(help.exit_code, 0);
  for (const char* name : {"instant", "386dx33", "486dx2-66"}) {
    EXPECT_NE(help.out.find(name), std::string::npos) << name;
  }
  const auto bad = run_retrace("--headless --answers 2 --cpu 8086");
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_NE(bad.err.find("--cpu"), std::string::npos) << bad.err;
}

}  // namespace
