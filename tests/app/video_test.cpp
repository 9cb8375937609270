// --video: an ordinary video file with the show's picture and sound, every frame that changes
// the picture at its own time, written straight to the file named.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/run_support.h"

namespace {

namespace fs = std::filesystem;

// Standard output of a shell command.
std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// The time of every picture the video's decoder puts out.
std::vector<double> decoded_times(const std::string& video) {
  std::istringstream lines(
      output_of("ffprobe -v error -select_streams v -show_entries "
                "frame=pts_time -of csv=p=0 '" +
                video + "'"));
  std::vector<double> times;
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line[0] != ',') times.push_back(std::stod(line));
  }
  return times;
}

// The times at which the logged picture changes: the first frame and each whose picture
// differs from the one before.
std::vector<double> change_times(const std::vector<app_test::LogLine>& log) {
  std::vector<double> times;
  for (size_t i = 0; i < log.size(); ++i) {
    if (i == 0 || log[i].hash != log[i - 1].hash) times.push_back(log[i].time_s);
  }
  return times;
}

double format_duration(const std::string& video) {
  const std::string s =
      output_of("ffprobe -v error -show_entries format=duration -of csv=p=0 '" + video + "'");
  return s.empty() ? -1.0 : std::stod(s);
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs in a fresh, empty folder of its own, so that relative names stay inside it.
class InFolder {
 public:
  explicit InFolder(const std::string& name) : dir_(app_test::temp_path(name)) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  ~InFolder() { fs::current_path(previous_); }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
  fs::path previous_;
};

TEST(Video, EveryChangedFrameIsAPictureAtItsOwnTime) {
  // The 70 Hz opening and the switch to the 59.7 Hz mode at frame 1926.
  const std::string video = app_test::temp_path("every.mp4");
  const std::string log_path = app_test::temp_path("every.csv");
  const auto r = app_test::run_retrace("--headless --answers 2 --max-frames 2100 --video " + video +
                                       " --frame-log " + log_path);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto log = app_test::read_frame_log(log_path);
  ASSERT_EQ(log.size(), 2100u);
  ASSERT_GE(app_test::segments(log).size(), 2u);
  const auto expected = change_times(log);
  ASSERT_LT(expected.size(), log.size());  // the stretch has unchanged frames to leave out
  const auto decoded = decoded_times(video);
  ASSERT_EQ(decoded.size(), expected.size());
  int wrong = 0;
  for (size_t i = 0; i < expected.size() && wrong < 5; ++i) {
    // Time stamps count 1/90000 s; ffprobe prints microseconds.
    if (std::abs(decoded[i] - expected[i]) > 7e-6) {
      ADD_FAILURE() << "picture " << i << " at " << decoded[i] << " s, changed at " << expected[i];
      ++wrong;
    }
  }
  // The last picture lasts to the end of the run; the sound is there too.
  EXPECT_NEAR(format_duration(video), log.back().time_s, 0.05);
  EXPECT_NE(output_of("ffprobe -v error -show_entries stream=codec_type -of csv=p=0 " + video)
                .find("audio"),
            std::string::npos);
}

TEST(Video, PicturesShowTheFramesWholePixelsAndColours) {
  // Frame 300 is the first scene's picture at full brightness: many colours, fine detail.
  const std::string video = app_test::temp_path("colours.mp4");
  const std::string frames = app_test::temp_path("colour-frames");
  const auto r = app_test::run_retrace("--headless --answers 2 --max-frames 301 --video " + video +
                                       " --frames " + frames + " --frame-list 300");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const size_t pictures = decoded_times(video).size();
  ASSERT_GT(pictures, 0u);
  const std::string decoded = app_test::temp_path("colours.rgb");
  const std::string reference = app_test::temp_path("reference.rgb");
  ASSERT_EQ(
      std::system(("ffmpeg -v error -y -i " + video + " -vf 'select=eq(n\\," +
                   std::to_string(pictures - 1) +
                   ")' -fps_mode passthrough -frames:v 1 -f rawvideo -pix_fmt rgb24 " + decoded)
                      .c_str()),
      0);
  ASSERT_EQ(std::system(("ffmpeg -v error -y -i " + frames +
                         "/frame-000300.png -f rawvideo -pix_fmt rgb24 " + reference)
                            .c_str()),
            0);
  const std::string pic = slurp(decoded), ref = slurp(reference);
  constexpr int kW = 1280, kH = 960, kFrameW = 320, kFrameH = 400;
  ASSERT_EQ(pic.size(), size_t{kW} * kH * 3);
  ASSERT_EQ(ref.size(), size_t{kFrameW} * kFrameH * 3);
  // Each frame pixel becomes a block of 4 output columns; the pixel under the middle of its
  // block matches it, up to the encoding's small loss.
  double total = 0;
  for (int y = 0; y < kFrameH; ++y) {
    const int oy = (2 * y + 1) * kH / (2 * kFrameH);
    for (int x = 0; x < kFrameW; ++x) {
      const int ox = 4 * x + 2;
      for (int c = 0; c < 3; ++c) {
        total += std::abs(static_cast<uint8_t>(pic[(size_t(oy) * kW + ox) * 3 + c]) -
                          static_cast<uint8_t>(ref[(size_t(y) * kFrameW + x) * 3 + c]));
      }
    }
  }
  EXPECT_LT(total / (kFrameW * kFrameH * 3), 4.0);
}

TEST(Video, AConstantRateWhenAsked) {
  const std::string video = app_test::temp_path("constant.mp4");
  const std::string log_path = app_test::temp_path("constant.csv");
  const auto r = app_test::run_retrace(
      "--headless --answers 2 --max-frames 300 --video-fps 30 "
      "--video " +
      video + " --frame-log " + log_path);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto log = app_test::read_frame_log(log_path);
  ASSERT_FALSE(log.empty());
  const auto times = decoded_times(video);
  // Tick k at k / 30 s, from the start of the run to its end.
  ASSERT_EQ(times.size(), static_cast<size_t>(std::ceil(log.back().time_s * 30)));
  for (size_t k = 0; k < times.size(); ++k)
    ASSERT_NEAR(times[k], static_cast<double>(k) / 30.0, 1e-3) << k;
}

TEST(Video, TheNameIsAlwaysAPlainFileName) {
  InFolder folder("plain-names");
  struct Case {
    const char* option;
    const char* file;
  };
  for (const Case& c :
       {Case{"--video pipe:1.mkv", "pipe:1.mkv"}, Case{"--video file:fa.mkv", "file:fa.mkv"},
        Case{"--video=-version.mkv", "-version.mkv"}, Case{"--video http:x.mp4", "http:x.mp4"}}) {
    const auto r =
        app_test::run_retrace(std::string("--headless --answers 2 --max-frames 30 ") + c.option);
    EXPECT_EQ(r.exit_code, 0) << c.option << ": " << r.err;
    EXPECT_GT(fs::exists(c.file) ? fs::file_size(c.file) : 0, 1000u) << c.option;
    // Standard output has the console's text and nothing of the video.
    EXPECT_EQ(r.out.find("ftyp"), std::string::npos) << c.option;
    EXPECT_EQ(r.out.find("\x1a\x45\xdf\xa3"), std::string::npos) << c.option;
  }
  EXPECT_FALSE(fs::exists("fa.mkv"));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 4);
}

TEST(Video, ANameWithoutAVideoContainerIsRefusedBeforeTheShow) {
  InFolder folder("bad-names");
  std::ofstream("keep.csv") << "kept\n";
  for (const char* name : {"noext", "x%d.png", "show.wav", "movie.", ".mkv"}) {
    const auto r = app_test::run_retrace(
        std::string("--headless --answers 2 --frame-log keep.csv --video '") + name + "'");
    EXPECT_EQ(r.exit_code, 2) << name;
    EXPECT_EQ(r.out, "") << name;  // the show did not start
    EXPECT_EQ(r.err.rfind("retrace: ", 0), 0u) << name << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(".mp4"), std::string::npos) << r.err;
  }
  // No file was made, and the other output was left as it was.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
  EXPECT_EQ(slurp("keep.csv"), "kept\n");
}

TEST(Video, AnUnwritableFileIsAnErrorBeforeTheShow) {
  const auto r =
      app_test::run_retrace("--headless --answers 2 --max-frames 5 --video /nonexistent/dir/x.mp4");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("retrace: cannot write /nonexistent/dir/x.mp4: No such file or directory"),
            std::string::npos)
      << r.err;
}

// A small disk that fills up, when this test may mount one; otherwise skipped.
class SmallDisk {
 public:
  SmallDisk() : dir_(app_test::temp_path("small-disk")) {
    fs::create_directories(dir_);
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=256k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount(dir_.c_str());
  }
  bool mounted() const { return mounted_; }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  bool mounted_ = false;
};

TEST(Video, AFullDiskIsReportedWithItsCause) {
  InFolder folder("full-disk");
  // No work files anywhere: a temporary folder given in TMPDIR stays empty.
  fs::create_directories("tmp");
  const char* previous_tmpdir = std::getenv("TMPDIR");
  const std::string saved_tmpdir = previous_tmpdir ? previous_tmpdir : "";
  ::setenv("TMPDIR", (folder.dir() / "tmp").c_str(), 1);
  fs::create_symlink("/dev/full", "full.mkv");
  SmallDisk disk;
  std::vector<std::string> targets = {"full.mkv"};
  if (disk.mounted()) targets.push_back(disk.dir() + "/small.mp4");
  for (const std::string& target : targets) {
    const auto r =
        app_test::run_retrace("--headless --answers 2 --max-frames 2000 --video " + target);
    EXPECT_EQ(r.exit_code, 1) << target << ": " << r.err;
    EXPECT_NE(r.err.find("retrace: cannot write " + target + ": No space left on device"),
              std::string::npos)
        << r.err;
  }
  if (previous_tmpdir) {
    ::setenv("TMPDIR", saved_tmpdir.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  // (The test's own files for the runs are the one thing there.)
  for (const auto& entry : fs::directory_iterator("tmp")) {
    EXPECT_EQ(entry.path().filename().string().rfind("retrace-test-", 0), 0u) << entry.path();
  }
  if (!disk.mounted()) GTEST_SKIP() << "no small disk to fill (cannot mount a tmpfs here)";
}

// The whole show in a process group of its own, as a terminal runs it.
pid_t start_show_group(const std::string& video, const std::string& log) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execl(RETRACE_EXE, RETRACE_EXE, "--headless", "--answers", "11", "--video", video.c_str(),
            "--frame-log", log.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

TEST(Video, AnInterruptedRecordingIsAPlayableFileUpToThatMoment) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    const std::string video = app_test::temp_path("interrupted-" + std::to_string(sig) + ".mp4");
    const std::string log_path = app_test::temp_path("interrupted-" + std::to_string(sig) + ".csv");
    fs::remove(log_path);
    const pid_t pid = start_show_group(video, log_path);
    ASSERT_GT(pid, 0);
    // Into the show, a few hundred frames on.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (app_test::read_frame_log(log_path).size() < 400 &&
           std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(::kill(-pid, sig), 0);  // the whole group, as a terminal's Ctrl-C does
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig << " killed the program";
    EXPECT_NE(WEXITSTATUS(status), 0) << sig;
    const auto log = app_test::read_frame_log(log_path);
    ASSERT_GE(log.size(), 400u);
    EXPECT_NEAR(format_duration(video), log.back().time_s, 0.1) << sig;
    EXPECT_EQ(decoded_times(video).size(), change_times(log).size()) << sig;
    EXPECT_EQ(output_of("ffmpeg -v error -i " + video +
                        " -fps_mode passthrough -enc_time_base -1 -f null - 2>&1"),
              "")
        << sig;
  }
}

}  // namespace
