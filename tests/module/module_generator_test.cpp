// The module generator: the same bytes on every run, those bytes are what the build embeds
// and exports, and faults in the score are reported with their file and line.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/module.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened comes back as an empty vector, not as an error.
std::vector<uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct GeneratorRun {
  // The raw result of std::system. Zero means success, and other values are not plain exit codes.
  int status;
  std::string output;
};

// Runs the generator with its standard error captured.
GeneratorRun generate(const fs::path& cpp, const fs::path& score, const fs::path& mod) {
  // The log lies beside the generated source, so it goes away with the test's directory.
  const fs::path log = cpp.string() + ".log";
  // The single quotes let the paths contain spaces. The paths must not contain a single quote
  // themselves.
  const std::string command = std::string("'") + MODULE_GENERATOR + "' '" + cpp.string() + "' '" +
                              score.string() + "' '" + mod.string() + "' 2>'" + log.string() + "'";
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  return {status, std::string(std::istreambuf_iterator<char>(in), {})};
}

class ModuleGenerator : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("module_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left behind. The test's name in the path keeps the
    // tests out of each other's directory when they run at the same time.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // This is the real score in the source tree, which the tests only read. Faulty scores are
  // written under dir_ instead.
  const fs::path score_ = fs::path(RETRACE_SOURCE_DIR) / "tools/module/score";
  fs::path dir_;
};

TEST_F(ModuleGenerator, SameBytesOnEveryRunAndThoseAreEmbedded) {
  // The two runs write to different names, so both results are there to be compared.
  for (const char* run : {"a", "b"}) {
    const GeneratorRun r =
        generate(dir_ / (std::string(run) + ".cpp"), score_, dir_ / (std::string(run) + ".mod"));
    ASSERT_EQ(r.status, 0) << r.output;
  }
  const auto mod = read_bytes(dir_ / "a.mod");
  EXPECT_EQ(mod, read_bytes(dir_ / "b.mod"));
  EXPECT_EQ(read_bytes(dir_ / "a.cpp"), read_bytes(dir_ / "b.cpp"));
  const std::vector<uint8_t> embedded(show::ModuleImage.begin(), show::ModuleImage.end());
  // Fails when the score or the generator has changed but the embedded module was not built again
  // from it.
  EXPECT_EQ(mod, embedded);
  EXPECT_EQ(read_bytes(fs::path(RETRACE_EXPORT_DIR) / "music.mod"), embedded);
}

TEST_F(ModuleGenerator, ScoreFaultsNameTheirFileAndLine) {
  const std::string empty_row = "... .. ... | ... .. ... | ... .. ... | ... .. ...";
  const auto pattern = [&](int rows, int bad_row, const std::string& bad_cell) {
    std::string text = "# test\n";
    for (int r = 0; r < rows; ++r) {
      char label[16];
      std::snprintf(label, sizeof label, "%02d | ", r);
      text += label +
              (r == bad_row ? bad_cell + " | ... .. ... | ... .. ... | ... .. ..." : empty_row) +
              "\n";
    }
    return text;
  };
  struct Case {
    std::string song;
    std::string pattern;
    std::string message;
  };
  // Faults in a cell or a song line carry a line number. A wrong row count or an empty order list
  // concerns the whole file and carries none. The order "0 1" fails because only pattern_00.txt is
  // written.
  const std::vector<Case> cases = {
      {"order 0\n", pattern(64, 5, "H-2 01 ..."), "pattern_00.txt:7: channel 0: bad note 'H-2'"},
      {"order 0\n", pattern(64, 9, "C-4 01 ..."), "pattern_00.txt:11: channel 0: bad note 'C-4'"},
      {"order 0\n", pattern(64, 2, "C-2 20 ..."), "pattern_00.txt:4: channel 0: bad sample"},
      {"order 0\n", pattern(64, 3, "C-2 01 A0"), "pattern_00.txt:5: channel 0: bad effect"},
      {"order 0\n", pattern(63, -1, ""), "pattern_00.txt: has 63 rows, expected 64"},
      {"order 0 1\n", pattern(64, -1, ""), "cannot read"},
      {"order 0\ntempo 5\n", pattern(64, -1, ""), "song.txt:2: unknown line 'tempo'"},
      {"restart 0\n", pattern(64, -1, ""), "song.txt: the order list needs 1 to 128 entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const fs::path score = dir_ / "score";
    // The score is rebuilt for each case so that nothing carries over from the one before.
    fs::remove_all(score);
    fs::create_directories(score);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // generator starts.
    std::ofstream(score / "song.txt") << c.song;
    std::ofstream(score / "pattern_00.txt") << c.pattern;
    const GeneratorRun r = generate(dir_ / "out.cpp", score, dir_ / "out.mod");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

}  // namespace

namespace {

// The exported file is an ordinary module: a common player reads the whole song from it.
TEST(ModuleExport, AModulePlayerReadsTheWholeSong) {
  const std::string mod = std::string(RETRACE_EXPORT_DIR) + "/music.mod";
  // The pipe carries standard output only, so standard error is merged in for the search for
  // warnings. The test needs xmp on the search path: without it the shell returns a failure and
  // the pclose check reports it.
  const std::string command = "xmp --load-only '" + mod + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string report;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) report += buffer;
  ASSERT_EQ(pclose(pipe), 0) << report;
  // 49 is the length of the order list and 13 the number of different patterns it plays.
  for (const char* line : {"Module length: 49 patterns", "Patterns     : 13", "Channels     : 4",
                           "Duration     : 5min34s"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  }
  std::string lower = report;
  // The cast keeps bytes above 127 from reaching tolower as negative values, which it does not
  // accept.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(lower.find("warning"), std::string::npos) << report;
  EXPECT_EQ(lower.find("error"), std::string::npos) << report;
}

}  // namespace
