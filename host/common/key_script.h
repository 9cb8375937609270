#pragma once
// Scripted keys: "esc@1200" holds Esc during frame 1200 only, "space@5000-5010" from frame
// 5000 up to, not including, frame 5010. A key goes down at the start of vertical retrace of
// its first frame and up at that of its end frame, as scan codes on the keyboard port.

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct KeyEvent {
  uint64_t frame;
  uint8_t scan_code;  // make code, or make | 80h for a release

  bool operator==(const KeyEvent&) const = default;
};

// Events in frame order (script order within a frame). Throws std::invalid_argument with a
// message naming the bad item.
std::vector<KeyEvent> parse_key_script(const std::string& script);

// Make code of a key name of the PC key table (esc, space, enter, 0-9, a-z, f1-f12, up, down,
// left, right, ...; any case), or 0.
uint8_t scan_code_of(const std::string& name);

}  // namespace host
