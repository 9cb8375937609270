/*
 * Turns a key script into press and release events sorted by frame. Each item is split at its @,
 * the name is looked up in the key table, and the frames after it give the two events.
 */
#include "host/common/key_script.h"

#include "host/common/frame_numbers.h"
#include "host/common/pc_keys.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace host {

uint8_t scan_code_of(const std::string& raw) {
  std::string name = raw;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const PcKey* key = pc_key_named(name);
  // 0 doubles as "unknown", which parse_key_script turns into an error.
  return key ? key->make_code : 0;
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
    // The end is the release frame: "esc@1200" presses at 1200 and releases at 1201,
    // "space@5000-5010" releases at 5010.
    const uint64_t end =
        dash == std::string::npos ? first + 1 : parse_frame_number(when.substr(dash + 1), item);
    if (end <= first) throw std::invalid_argument("key item '" + item + "' ends before it starts");
    events.push_back({first, code});
    events.push_back({end, static_cast<uint8_t>(code | 0x80)});
  }
  // Stability matters when frames tie: in "a@10-20 a@20-30" the release at 20 must stay ahead of
  // the second press.
  std::stable_sort(events.begin(), events.end(),
                   [](const KeyEvent& a, const KeyEvent& b) { return a.frame < b.frame; });
  return events;
}

}  // namespace host
