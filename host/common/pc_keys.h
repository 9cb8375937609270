#pragma once
// The keys of the PC keyboard, in one table: each key's make code (scan code set 1), its names
// in key scripts, and the host keys that press it. Host keys are given by their position, the
// USB HID keyboard usage ID, which is also what SDL's scan codes are.

#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace host {

struct PcKey {
  uint8_t make_code;
  std::string_view name;    // lower case, as key scripts write it
  std::string_view alias;   // a second name, or empty
  uint16_t position;        // the host key
  uint16_t other_position;  // a second host key for the same PC key, or 0
  bool modifier = false;    // Shift, Ctrl, Alt, Caps Lock: no console byte of their own
};

// clang-format off
inline constexpr PcKey kPcKeys[] = {
    {0x01, "esc", "escape", 0x29, 0},
    {0x02, "1", "", 0x1E, 0}, {0x03, "2", "", 0x1F, 0}, {0x04, "3", "", 0x20, 0},
    {0x05, "4", "", 0x21, 0}, {0x06, "5", "", 0x22, 0}, {0x07, "6", "", 0x23, 0},
    {0x08, "7", "", 0x24, 0}, {0x09, "8", "", 0x25, 0}, {0x0A, "9", "", 0x26, 0},
    {0x0B, "0", "", 0x27, 0},
    {0x0C, "minus", "", 0x2D, 0},
    {0x0D, "equals", "", 0x2E, 0},
    {0x0E, "backspace", "", 0x2A, 0},
    {0x0F, "tab", "", 0x2B, 0},
    {0x10, "q", "", 0x14, 0}, {0x11, "w", "", 0x1A, 0}, {0x12, "e", "", 0x08, 0},
    {0x13, "r", "", 0x15, 0}, {0x14, "t", "", 0x17, 0}, {0x15, "y", "", 0x1C, 0},
    {0x16, "u", "", 0x18, 0}, {0x17, "i", "", 0x0C, 0}, {0x18, "o", "", 0x12, 0},
    {0x19, "p", "", 0x13, 0},
    {0x1A, "leftbracket", "", 0x2F, 0},
    {0x1B, "rightbracket", "", 0x30, 0},
    {0x1C, "enter", "return", 0x28, 0x58},  // and the keypad's Enter
    {0x1D, "ctrl", "", 0xE0, 0xE4, true},   // left and right
    {0x1E, "a", "", 0x04, 0}, {0x1F, "s", "", 0x16, 0}, {0x20, "d", "", 0x07, 0},
    {0x21, "f", "", 0x09, 0}, {0x22, "g", "", 0x0A, 0}, {0x23, "h", "", 0x0B, 0},
    {0x24, "j", "", 0x0D, 0}, {0x25, "k", "", 0x0E, 0}, {0x26, "l", "", 0x0F, 0},
    {0x27, "semicolon", "", 0x33, 0},
    {0x28, "apostrophe", "", 0x34, 0},
    {0x29, "grave", "", 0x35, 0},
    {0x2A, "leftshift", "", 0xE1, 0, true},
    {0x2B, "backslash", "", 0x31, 0},
    {0x2C, "z", "", 0x1D, 0}, {0x2D, "x", "", 0x1B, 0}, {0x2E, "c", "", 0x06, 0},
    {0x2F, "v", "", 0x19, 0}, {0x30, "b", "", 0x05, 0}, {0x31, "n", "", 0x11, 0},
    {0x32, "m", "", 0x10, 0},
    {0x33, "comma", "", 0x36, 0},
    {0x34, "period", "", 0x37, 0},
    {0x35, "slash", "", 0x38, 0},
    {0x36, "rightshift", "", 0xE5, 0, true},
    {0x37, "keypadmultiply", "", 0x55, 0},
    {0x38, "alt", "", 0xE2, 0xE6, true},    // left and right
    {0x39, "space", "", 0x2C, 0},
    {0x3A, "capslock", "", 0x39, 0, true},
    {0x3B, "f1", "", 0x3A, 0}, {0x3C, "f2", "", 0x3B, 0}, {0x3D, "f3", "", 0x3C, 0},
    {0x3E, "f4", "", 0x3D, 0}, {0x3F, "f5", "", 0x3E, 0}, {0x40, "f6", "", 0x3F, 0},
    {0x41, "f7", "", 0x40, 0}, {0x42, "f8", "", 0x41, 0}, {0x43, "f9", "", 0x42, 0},
    {0x44, "f10", "", 0x43, 0},
    {0x47, "home", "", 0x4A, 0},
    {0x48, "up", "", 0x52, 0},
    {0x49, "pageup", "", 0x4B, 0},
    {0x4B, "left", "", 0x50, 0},
    {0x4D, "right", "", 0x4F, 0},
    {0x4F, "end", "", 0x4D, 0},
    {0x50, "down", "", 0x51, 0},
    {0x51, "pagedown", "", 0x4E, 0},
    {0x52, "insert", "", 0x49, 0},
    {0x53, "delete", "", 0x4C, 0},
    {0x57, "f11", "", 0x44, 0},
    {0x58, "f12", "", 0x45, 0},
};
// clang-format on

// The key with this name (lower case) or alias, or nullptr.
constexpr const PcKey* pc_key_named(std::string_view name) {
  for (const PcKey& key : kPcKeys) {
    if (key.name == name || (!key.alias.empty() && key.alias == name)) return &key;
  }
  return nullptr;
}

// The key that the host key at `position` (a USB HID keyboard usage ID) presses, or nullptr.
const PcKey* pc_key_at(uint16_t position);

namespace pc_keys_check {

constexpr bool keys_are_distinct() {
  constexpr auto n = sizeof kPcKeys / sizeof kPcKeys[0];
  for (size_t i = 0; i < n; ++i) {
    const PcKey& a = kPcKeys[i];
    if (a.make_code == 0 || a.make_code >= 0x80 || a.position == 0) return false;
    for (size_t j = i + 1; j < n; ++j) {
      const PcKey& b = kPcKeys[j];
      if (a.make_code == b.make_code || a.name == b.name || a.name == b.alias) return false;
      if (!a.alias.empty() && (a.alias == b.name || a.alias == b.alias)) return false;
      if (a.position == b.position || a.position == b.other_position) return false;
      if (a.other_position != 0 &&
          (a.other_position == b.position || a.other_position == b.other_position)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace pc_keys_check

static_assert(pc_keys_check::keys_are_distinct(),
              "each make code, name and host key belongs to one key, and make codes are 1-7Fh");
// The show tests these two keys by the platform's names.
static_assert(pc_key_named("esc")->make_code == platform::SCAN_ESC);
static_assert(pc_key_named("space")->make_code == platform::SCAN_SPACE);

}  // namespace host
