// The run's output files: colliding names refused before anything is touched, a second run
// refused by the lock without emptying the first run's files, unwritable places found at once.
#include "host/common/output_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/small_disk.h"

namespace {

namespace fs = std::filesystem;

class OutputFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders;
    // remove_all() clears what an earlier process with the same id may have left.
    dir_ = fs::temp_directory_path() / ("retrace-outputs-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string at(const std::string& name) const { return (dir_ / name).string(); }
  static void put(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is in the file when
    // put() returns.
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

TEST_F(OutputFilesTest, TwoOutputsNamingOneFileAreRefused) {
  put(at("existing.wav"), "x");
  // Two different names for one file: comparing paths as text cannot find this collision, the
  // files themselves must be compared.
  fs::create_hard_link(at("existing.wav"), at("hard-link.csv"));
  fs::create_directories(at("sub"));
  struct Case {
    host::Options options;
    std::string refusal;  // empty: accepted
  };
  // The arguments stand in the order log, wav, video, frames folder; an empty string means that
  // output is not asked for.
  auto opts = [](std::string log, std::string wav, std::string video, std::string frames) {
    host::Options o;
    o.frame_log = std::move(log);
    o.wav = std::move(wav);
    o.video = std::move(video);
    o.frames_dir = std::move(frames);
    return o;
  };
  // Names with six or more digits, such as frame-000017.png and frame-1234567.png, count as frame
  // files, while log.csv and frame-17.wav may share the folder. /dev/null may be named three
  // times, since outputs sent there can't overwrite each other. The frames folder doesn't exist
  // yet, so its collisions must be found from the names alone.
  const std::vector<Case> cases = {
      {opts(at("same.x"), at("same.x"), "", ""), "--frame-log and --wav name the same file"},
      {opts("", at("v.mkv"), at("v.mkv"), ""), "--wav and --video name the same file"},
      {opts(at("sub/../a.csv"), at("a.csv"), "", ""), "--frame-log and --wav name the same file"},
      {opts(at("hard-link.csv"), at("existing.wav"), "", ""),
       "--frame-log and --wav name the same file"},
      {opts(at("frames/frame-000017.png"), "", "", at("frames")),
       "--frame-log names a frame file of --frames"},
      {opts("", at("frames/../frames/frame-1234567.png"), "", at("frames")),
       "--wav names a frame file of --frames"},
      {opts(at("frames"), "", "", at("frames")), "--frame-log names the --frames folder"},
      {opts(at("frames/log.csv"), at("frames/frame-17.wav"), "", at("frames")), ""},
      {opts("/dev/null", "/dev/null", "/dev/null", ""), ""},
      {opts(at("a.csv"), at("a.wav"), at("a.mkv"), at("frames")), ""},
  };
  for (const Case& c : cases) {
    std::string error;
    const bool ok = host::OutputFiles(c.options).check(error);
    if (c.refusal.empty()) {
      EXPECT_TRUE(ok) << c.options.frame_log << " " << c.options.wav << ": " << error;
    } else {
      EXPECT_FALSE(ok) << c.refusal;
      // A search rather than an equality, so the message may say more than the refusal listed
      // here.
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    }
  }
  EXPECT_FALSE(fs::exists(at("frames"))) << "check() creates nothing";
  EXPECT_FALSE(fs::exists(at("a.csv")));
  EXPECT_EQ(get(at("existing.wav")), "x");
}

TEST_F(OutputFilesTest, UnwritablePlacesAreFoundByTheCheck) {
  put(at("a-file"), "keep");
  struct Case {
    std::string frame_log;
    std::string frames_dir;
    std::string cause;
  };
  // `a-file` is a regular file, so it can serve neither as the parent of a log nor as the frames
  // folder, nor as that folder's parent.
  const std::vector<Case> cases = {
      {at("no-such-folder/log.csv"), "", "No such file or directory"},
      {dir_.string(), "", "Is a directory"},
      {at("a-file/log.csv"), "", "Not a directory"},
      {"", at("a-file"), "Not a directory"},
      {"", at("a-file/frames"), "Not a directory"},
  };
  for (const Case& c : cases) {
    host::Options o;
    o.frame_log = c.frame_log;
    o.frames_dir = c.frames_dir;
    std::string error;
    EXPECT_FALSE(host::OutputFiles(o).check(error)) << c.frame_log << c.frames_dir;
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
  }
  EXPECT_EQ(get(at("a-file")), "keep");
}

void expect_frames_refused(const std::string& folder, const std::string& cause) {
  // The folder itself exists but can't be written to; `new` inside it can't be created. In both
  // cases the message must name the path that was asked for, not the parent that caused the
  // refusal.
  for (const std::string& frames : {folder, folder + "/new"}) {
    host::Options o;
    o.frames_dir = frames;
    std::string error;
    EXPECT_FALSE(host::OutputFiles(o).check(error)) << frames;
    EXPECT_EQ(error, "cannot write frames into " + frames + ": " + cause);
  }
}

TEST_F(OutputFilesTest, AReadOnlyFramesFolderIsFoundByTheCheck) {
  testing_support::SmallDisk disk(4096, true);
  // With a read-only disk at hand this part runs for root as well; the permission case further
  // down is for other users.
  if (disk.available()) expect_frames_refused(disk.path(), "Read-only file system");
  if (::geteuid() == 0) {
    // Root writes through permissions: only a read-only disk shows the refusal.
    if (!disk.available()) GTEST_SKIP() << disk.reason();
    return;
  }
  const std::string folder = at("no-writing");
  fs::create_directories(folder);
  // Read and execute stay, so the folder can still be entered and listed and the refusal comes
  // from the missing write permission.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  expect_frames_refused(folder, "Permission denied");
  fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(OutputFilesTest, OpenEmptiesTheLogAndTheWavButNotTheVideo) {
  host::Options o;
  o.frame_log = at("log.csv");
  o.wav = at("sound.wav");
  o.video = at("show.mkv");
  o.frames_dir = at("frames");
  // All three start with content, so that emptying a file can be told from leaving it alone.
  // check() must keep the text and open() is what clears it.
  for (const std::string& path : {o.frame_log, o.wav, o.video}) put(path, "old");
  host::OutputFiles files(o);
  std::string error;
  ASSERT_TRUE(files.check(error)) << error;
  EXPECT_EQ(get(o.frame_log), "old");
  ASSERT_TRUE(files.open(error)) << error;
  EXPECT_EQ(get(o.frame_log), "");
  EXPECT_EQ(get(o.wav), "");
  EXPECT_EQ(get(o.video), "old") << "the recorder writes the video";
  EXPECT_TRUE(fs::is_directory(o.frames_dir));
  // Taking the log's descriptor hands it to the caller, who closes it below; a second call has
  // nothing left to give and returns -1.
  const int log = files.take_frame_log();
  EXPECT_GE(log, 0);
  EXPECT_EQ(files.take_frame_log(), -1) << "taken once";
  ::close(log);
}

TEST_F(OutputFilesTest, ASecondWriterIsRefusedAndEmptiesNothing) {
  host::Options first;
  first.wav = at("sound.wav");
  first.frames_dir = at("frames");
  // `running` lives to the end of the test, so its outputs stay locked during each later attempt.
  host::OutputFiles running(first);
  std::string error;
  ASSERT_TRUE(running.open(error)) << error;
  // This is written after open(), which empties the wav; before it, the text would be lost.
  put(first.wav, "the first run's sound");

  struct Case {
    std::string frame_log;
    std::string wav;
    std::string frames_dir;
    std::string busy;
  };
  // In the first case new.csv is free and just the wav is busy. The log must still keep its text,
  // so locks on all outputs have to be held before any file is emptied.
  const std::vector<Case> cases = {
      {at("new.csv"), first.wav, "", first.wav},
      {"", "", first.frames_dir, first.frames_dir},
  };
  for (const Case& c : cases) {
    put(at("new.csv"), "not emptied");
    host::Options second;
    second.frame_log = c.frame_log;
    second.wav = c.wav;
    second.frames_dir = c.frames_dir;
    host::OutputFiles again(second);
    EXPECT_FALSE(again.open(error)) << c.busy;
    EXPECT_EQ(error, c.busy + " is being written by another run of retrace");
    EXPECT_EQ(get(at("new.csv")), "not emptied");
  }
  EXPECT_EQ(get(first.wav), "the first run's sound");

  host::Options third;
  // Unlike new.csv, this file doesn't exist beforehand. If open() creates it on the way to finding
  // the wav busy, it has to remove it again.
  third.frame_log = at("fresh.csv");
  third.wav = first.wav;
  host::OutputFiles refused(third);
  EXPECT_FALSE(refused.open(error));
  EXPECT_FALSE(fs::exists(third.frame_log)) << "a refused run leaves no file it made";
}

}  // namespace
