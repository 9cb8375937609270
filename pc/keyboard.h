#pragma once
// The keyboard controller's data port 60h as a program polling it sees it: it holds the last
// scan code the keyboard sent (a release is the make code with bit 7 set) until the next key
// event. Reading takes nothing away. Status port 64h reports an idle controller.

#include <cstdint>

#include "pc/port_bus.h"

namespace pc {

class Keyboard : public PortDevice {
 public:
  uint8_t in8(uint16_t port) override { return port == 0x60 ? last_code_ : 0x14; }
  void out8(uint16_t, uint8_t) override {}

  // A key event from the host: a make code on press, make | 80h on release.
  void key_event(uint8_t scan_code) { last_code_ = scan_code; }
  uint8_t last_code() const { return last_code_; }

 private:
  uint8_t last_code_ = 0;
};

}  // namespace pc
