// The whole show with the card, once with the machine's change tracking and once scanning and
// hashing every frame: the frame logs must be the same, line for line. The show's scenes keep
// their counters for the life of a process, so each run is a child process of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "host/common/console_io.h"
#include "host/common/frame_log.h"
#include "host/common/show_runner.h"
#include "pc/machine.h"
#include "tests/support/run_support.h"

namespace app_test {
namespace {

// The instrumented build takes minutes a run; there the comparison covers the opening.
#ifdef NDEBUG
constexpr uint64_t kFrameLimit = 0;
#else
constexpr uint64_t kFrameLimit = 3000;
#endif

class LoggingSink : public pc::FrameSink {
 public:
  explicit LoggingSink(const std::string& path) {
    std::string error;
    ok_ = log_.open(path, error);
  }
  void on_frame(const pc::Frame& frame) override {
    log_.write(frame);
    if (frame.repeated) ++repeated_;
    if (kFrameLimit && frame.number + 1 >= kFrameLimit) throw host::StopRun{0};
  }
  bool ok() const { return ok_; }
  uint64_t repeated() const { return repeated_; }

 private:
  host::FrameLog log_;
  bool ok_ = false;
  uint64_t repeated_ = 0;
};

// Runs the show in a child process; returns its process id. The child writes the frame log
// and, in a second file, how many frames it handed out as repeated.
pid_t start_show(bool track_changes, const std::string& log, const std::string& count) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  int code = 3;
  {
    pc::MachineConfig config;
    config.track_changes = track_changes;
    pc::Machine machine(config);
    host::ScriptedInput input("11");
    machine.dos().set_input(&input);
    LoggingSink sink(log);
    machine.set_frame_sink(&sink);
    if (sink.ok()) code = host::run_show(machine);
    std::ofstream(count) << sink.repeated();
  }
  std::fflush(nullptr);
  _exit(code);
}

int wait_for(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WholeShow, FrameLogIsTheSameWithChangeTrackingAndWithout) {
  const std::string tracked = temp_path("tracked.csv"), untracked = temp_path("untracked.csv");
  const std::string tracked_count = temp_path("tracked-repeats");
  const std::string untracked_count = temp_path("untracked-repeats");
  const pid_t a = start_show(true, tracked, tracked_count);
  const pid_t b = start_show(false, untracked, untracked_count);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_EQ(wait_for(a), 0);
  EXPECT_EQ(wait_for(b), 0);

  const std::vector<LogLine> with = read_frame_log(tracked);
  const std::vector<LogLine> without = read_frame_log(untracked);
  ASSERT_GT(with.size(), 1000u);
  ASSERT_EQ(with.size(), without.size());
  for (size_t i = 0; i < with.size(); ++i) {
    ASSERT_EQ(with[i].hash, without[i].hash) << "frame " << i;
  }
  EXPECT_EQ(slurp(tracked), slurp(untracked));
  // Tracking did take frames over: the show holds still pictures for long stretches.
  EXPECT_EQ(std::stoull(slurp(untracked_count)), 0u);
  EXPECT_GT(std::stoull(slurp(tracked_count)), with.size() / 10);
  for (const std::string& path : {tracked, untracked, tracked_count, untracked_count}) {
    std::remove(path.c_str());
  }
}

}  // namespace
}  // namespace app_test
