#pragma once
// The window's events: keys go to the machine's keyboard port and, as the console reads them,
// into a type-ahead buffer; the window's own keys (full screen, screenshot) and its closing
// and exposure are handed back as requests.

#include <cstdint>
#include <deque>
#include <optional>

#include "pc/keyboard.h"

namespace host {

struct WindowRequests {
  bool close = false;
  bool redraw = false;
  bool fullscreen = false;
  bool screenshot = false;
};

class WindowInput {
 public:
  explicit WindowInput(pc::Keyboard& keyboard) : keyboard_(keyboard) {}

  // Takes every pending event.
  WindowRequests poll();
  // The next byte typed in the window, if any.
  std::optional<uint8_t> typed();

 private:
  pc::Keyboard& keyboard_;
  std::deque<uint8_t> typed_;
};

}  // namespace host
