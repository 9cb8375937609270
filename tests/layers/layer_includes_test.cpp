// The layers keep to their order: no file includes a layer above its own. The build's include
// roots already refuse most such includes; this check names the file and the line, and also
// covers hw/, whose headers no library compiles on their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kShowLayers = {"show",  "scenes", "modex",
                                           "music", "assets", "show_base"};

// The folders of ours each layer may include (its own among them).
const std::map<std::string, std::set<std::string>>& allowed() {
  static const std::map<std::string, std::set<std::string>> rules = [] {
    std::map<std::string, std::set<std::string>> r;
    r["hw"] = {};
    r["pc"] = {"hw", "pc"};
    r["platform"] = {"hw", "pc", "platform"};
    r["png"] = {"hw", "png"};
    std::set<std::string> show = {"hw", "platform"};
    show.insert(kShowLayers.begin(), kShowLayers.end());
    for (const std::string& layer : kShowLayers) r[layer] = show;
    return r;
  }();
  return rules;
}

const std::set<std::string> kOurFolders = {"app",    "host",  "hw",     "pc",        "platform",
                                           "png",    "show",  "scenes", "modex",     "music",
                                           "assets", "tools", "tests",  "show_base", "bench"};

// The include lines of `text` (a file of `layer`) that reach a folder the layer may not use.
std::vector<std::string> upward_includes(const std::string& layer, const std::string& text) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/[^"]*")");
  std::vector<std::string> found;
  std::istringstream lines(text);
  std::string line;
  const std::set<std::string>& ok = allowed().at(layer);
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const std::string folder = m[1];
    if (kOurFolders.count(folder) && !ok.count(folder)) found.push_back(line);
  }
  return found;
}

TEST(LayerIncludes, TheRuleFlagsIncludesThatPointUpward) {
  struct Case {
    const char* layer;
    const char* line;
    bool upward;
  };
  const Case cases[] = {
      {"scenes", "#include \"pc/machine.h\"", true},
      {"music", "#include \"host/common/options.h\"", true},
      {"assets", "#include \"platform/platform.h\"", false},
      {"modex", "#include \"hw/vga_registers.h\"", false},
      {"show", "#include \"scenes/logo/logo_scene.h\"", false},
      {"pc", "#include \"platform/platform.h\"", true},
      {"pc", "  #  include \"show/show_driver.h\"", true},
      {"pc", "#include \"hw/gf1_registers.h\"", false},
      {"platform", "#include \"pc/machine.h\"", false},
      {"platform", "#include \"music/player.h\"", true},
      {"hw", "#include \"pc/clock.h\"", true},
      {"hw", "#include <cstdint>", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(upward_includes(c.layer, c.line).size(), c.upward ? 1u : 0u)
        << c.layer << ": " << c.line;
  }
}

TEST(LayerIncludes, NoFileOfTheShowTheMachineOrTheHardwareFactsIncludesALayerAbove) {
  const fs::path root = RETRACE_SOURCE_DIR;
  int files = 0;
  for (const auto& [layer, ok] : allowed()) {
    ASSERT_TRUE(fs::is_directory(root / layer)) << layer;
    for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
      const std::string ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path());
      const std::string text((std::istreambuf_iterator<char>(in)), {});
      ++files;
      for (const std::string& line : upward_includes(layer, text)) {
        ADD_FAILURE() << fs::relative(entry.path(), root).string() << ": " << line;
      }
    }
  }
  EXPECT_GT(files, 50) << "the layers' sources were not found";
}

}  // namespace
