// The generator's checks: a source that breaks the writer's limits stops the build with one
// clear line naming the fault, and the good sources build the same bytes every time.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened reads as an empty string, with no error of its own.
std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Changes the first match only. The check matters because a source that no longer holds the text
// would come back unaltered, and the case would then test a good source.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct ToolRun {
  int exit_code;
  std::string err;
};

// A scratch folder of the running test's own, since the tests may run side by side.
std::string scratch() {
  const std::string dir = testing::TempDir() + "make_text_" +
                          testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
  std::filesystem::create_directories(dir);
  return dir;
}

// make_text on the given font and page sources, in the test's scratch folder.
ToolRun make_text(const std::string& font, const std::string& pages, const std::string& out_cpp) {
  // Both sources are written afresh on every call, so a case cannot inherit the altered font or
  // pages of the one before.
  const std::string dir = scratch();
  write(dir + "font.txt", font);
  write(dir + "pages.txt", pages);
  const std::string exe = std::string(RETRACE_EXE);
  // The tool is looked up relative to the retrace executable: for /b/retrace it is
  // /b/tools/text/make_text.
  const std::string tool = exe.substr(0, exe.rfind('/')) + "/tools/text/make_text";
  const std::string command = tool + " " + out_cpp + " " + dir + "font.txt " + dir + "pages.txt " +
                              dir + " 2>" + dir + "err.txt";
  const int status = std::system(command.c_str());
  // The shell sends the tool's error output to err.txt, which is complete once std::system
  // returns.
  return {WEXITSTATUS(status), read(dir + "err.txt")};
}

// Both sources are loaded before the tests start and serve as the good text that each bad case
// alters in one place.
const std::string kFont = read(std::string(RETRACE_SOURCE_DIR) + "/tools/text/font.txt");
const std::string kPages = read(std::string(RETRACE_SOURCE_DIR) + "/tools/text/pages.txt");

TEST(MakeText, BuildsTheSameBytesFromTheSameSources) {
  const std::string dir = scratch();
  ASSERT_EQ(make_text(kFont, kPages, dir + "a.cpp").exit_code, 0);
  ASSERT_EQ(make_text(kFont, kPages, dir + "b.cpp").exit_code, 0);
  EXPECT_EQ(read(dir + "a.cpp"), read(dir + "b.cpp"));
  // Two unreadable files would also compare equal as empty strings, so this shows that real output
  // was written.
  EXPECT_NE(read(dir + "a.cpp").find("TEXT_PAGE_TABLE"), std::string::npos);
  EXPECT_NE(read(dir + "pages.txt").find("A RETRACE PRODUCTION"), std::string::npos);
}

TEST(MakeText, RejectsSourcesOutsideTheWritersLimits) {
  // One column more than the 40 a line may have.
  const std::string long_line(41, 'X');
  // Each case breaks one limit and leaves the other source good, so the message can come from that
  // fault alone. For example, "The IDEA" fails at 'h', its first lower-case letter, and "!!" in
  // place of "." makes the pages one byte longer.
  const struct {
    const char* what;
    std::string font;
    std::string pages;
    const char* message;
  } cases[] = {
      {"lower case", kFont, replaced(kPages, "THE IDEA", "The IDEA"), "no glyph for 'h'"},
      {"41 columns", kFont, replaced(kPages, "THE IDEA", long_line), "41 columns"},
      {"a page too few", kFont, kPages.substr(0, kPages.find("=== 13")), "12 pages"},
      {"one byte more", kFont, replaced(kPages, "HENCE THE NAME.", "HENCE THE NAME!!"),
       "exactly 7536"},
      {"glyph order", replaced(kFont, "glyph 42 B", "glyph 43 B"), kPages, "must be code 42"},
      {"short row", replaced(kFont, ".##########.....\n", ".##########....\n"), kPages,
       "16 characters"},
  };
  for (const auto& c : cases) {
    const ToolRun run = make_text(c.font, c.pages, scratch() + "bad.cpp");
    EXPECT_EQ(run.exit_code, 1) << c.what;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    // The first newline must also be the last character, which allows exactly one line. Empty
    // output would pass here, since both sides are then npos, but the message check above catches
    // it.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.what << ": one line";
  }
}

}  // namespace
