#include "host/common/key_script.h"

#include "host/common/frame_numbers.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

namespace host {

uint8_t scan_code_of(const std::string& raw) {
  std::string name = raw;
  std::transform(name.begin(), name.end(), name.begin(), ::tolower);
  static const std::map<std::string, uint8_t> kNamed = {
      {"esc", 0x01},   {"escape", 0x01},    {"space", 0x39}, {"enter", 0x1C}, {"return", 0x1C},
      {"tab", 0x0F},   {"backspace", 0x0E}, {"up", 0x48},    {"down", 0x50},  {"left", 0x4B},
      {"right", 0x4D}, {"f1", 0x3B},        {"f2", 0x3C},    {"f3", 0x3D},    {"f4", 0x3E},
      {"f5", 0x3F},    {"f6", 0x40},        {"f7", 0x41},    {"f8", 0x42},    {"f9", 0x43},
      {"f10", 0x44},   {"f11", 0x57},       {"f12", 0x58}};
  if (auto it = kNamed.find(name); it != kNamed.end()) return it->second;
  if (name.size() == 1) {
    static const std::string kDigits = "1234567890";
    static const std::string kRows[3] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const uint8_t kRowStart[3] = {0x10, 0x1E, 0x2C};
    if (auto d = kDigits.find(name[0]); d != std::string::npos)
      return static_cast<uint8_t>(0x02 + d);
    for (int r = 0; r < 3; ++r) {
      if (auto c = kRows[r].find(name[0]); c != std::string::npos) {
        return static_cast<uint8_t>(kRowStart[r] + c);
      }
    }
  }
  return 0;
}

std::vector<KeyEvent> parse_key_script(const std::string& script) {
  std::vector<KeyEvent> events;
  for (const std::string& item : list_items(script)) {
    const auto at = item.find('@');
    if (at == std::string::npos) throw std::invalid_argument("key item '" + item + "' has no @");
    const uint8_t code = scan_code_of(item.substr(0, at));
    if (code == 0) throw std::invalid_argument("unknown key in '" + item + "'");
    const std::string when = item.substr(at + 1);
    const auto dash = when.find('-');
    const uint64_t first = parse_frame_number(when.substr(0, dash), item);
    const uint64_t end =
        dash == std::string::npos ? first + 1 : parse_frame_number(when.substr(dash + 1), item);
    if (end <= first) throw std::invalid_argument("key item '" + item + "' ends before it starts");
    events.push_back({first, code});
    events.push_back({end, static_cast<uint8_t>(code | 0x80)});
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const KeyEvent& a, const KeyEvent& b) { return a.frame < b.frame; });
  return events;
}

}  // namespace host
