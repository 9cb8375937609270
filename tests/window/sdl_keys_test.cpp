// Keys in the window become the PC keyboard's make codes and the bytes a DOS console read gives.
#include "host/window/sdl_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the mapping mostly at the ends of runs of neighbouring keys: 1 to 0 take 0x02 to 0x0B, Q
// to P 0x10 to 0x19, F1 to F10 0x3B to 0x44. F11 and F12 lie outside that last run, at 0x57 and
// 0x58.
TEST(SdlKeys, HostKeysGiveThePcMakeCodes) {
  struct Case {
    SDL_Scancode key;
    // 0 stands for a host key that gets no make code, such as the left GUI key.
    uint8_t make_code;
  };
  // Left and right Ctrl share 0x1D, both Alts 0x38 and both Enters 0x1C, while the Shifts differ:
  // 0x2A and 0x36.
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, 0x01},
      {SDL_SCANCODE_1, 0x02},
      {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_MINUS, 0x0C},
      {SDL_SCANCODE_EQUALS, 0x0D},
      {SDL_SCANCODE_BACKSPACE, 0x0E},
      {SDL_SCANCODE_TAB, 0x0F},
      {SDL_SCANCODE_Q, 0x10},
      {SDL_SCANCODE_P, 0x19},
      {SDL_SCANCODE_LEFTBRACKET, 0x1A},
      {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
      {SDL_SCANCODE_RETURN, 0x1C},
      {SDL_SCANCODE_KP_ENTER, 0x1C},
      {SDL_SCANCODE_LCTRL, 0x1D},
      {SDL_SCANCODE_RCTRL, 0x1D},
      {SDL_SCANCODE_A, 0x1E},
      {SDL_SCANCODE_L, 0x26},
      {SDL_SCANCODE_SEMICOLON, 0x27},
      {SDL_SCANCODE_APOSTROPHE, 0x28},
      {SDL_SCANCODE_GRAVE, 0x29},
      {SDL_SCANCODE_LSHIFT, 0x2A},
      {SDL_SCANCODE_BACKSLASH, 0x2B},
      {SDL_SCANCODE_Z, 0x2C},
      {SDL_SCANCODE_M, 0x32},
      {SDL_SCANCODE_COMMA, 0x33},
      {SDL_SCANCODE_PERIOD, 0x34},
      {SDL_SCANCODE_SLASH, 0x35},
      {SDL_SCANCODE_RSHIFT, 0x36},
      {SDL_SCANCODE_KP_MULTIPLY, 0x37},
      {SDL_SCANCODE_LALT, 0x38},
      {SDL_SCANCODE_RALT, 0x38},
      {SDL_SCANCODE_SPACE, 0x39},
      {SDL_SCANCODE_CAPSLOCK, 0x3A},
      {SDL_SCANCODE_F1, 0x3B},
      {SDL_SCANCODE_F10, 0x44},
      {SDL_SCANCODE_HOME, 0x47},
      {SDL_SCANCODE_UP, 0x48},
      {SDL_SCANCODE_PAGEUP, 0x49},
      {SDL_SCANCODE_LEFT, 0x4B},
      {SDL_SCANCODE_RIGHT, 0x4D},
      {SDL_SCANCODE_END, 0x4F},
      {SDL_SCANCODE_DOWN, 0x50},
      {SDL_SCANCODE_PAGEDOWN, 0x51},
      {SDL_SCANCODE_INSERT, 0x52},
      {SDL_SCANCODE_DELETE, 0x53},
      {SDL_SCANCODE_F11, 0x57},
      {SDL_SCANCODE_F12, 0x58},
      {SDL_SCANCODE_LGUI, 0},
      {SDL_SCANCODE_PRINTSCREEN, 0},
      {SDL_SCANCODE_UNKNOWN, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::pc_scan_code(c.key), c.make_code) << SDL_GetScancodeName(c.key);
  }
}

TEST(SdlKeys, ConsoleBytesOfAKeyPress) {
  struct Case {
    SDL_Scancode scancode;
    // The symbol is the unshifted one: SDLK_a with KMOD_LSHIFT must come out as 'A', so the
    // modifier has to be applied.
    SDL_Keycode sym;
    Uint16 mod;
    // Empty when the key gives the console nothing, as for Shift alone; two bytes when a zero
    // announces an extended key and its make code follows, so F1 gives 0x00, 0x3B.
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {SDL_SCANCODE_2, SDLK_2, KMOD_NONE, {'2'}},
      {SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, {'A'}},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, {0x0D}},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, {0x0D}},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, {0x1B}},
      {SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, {0x00, 0x3B}},
      {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, {0x00, 0x48}},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_NONE, {}},
      {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, KMOD_NONE, {}},
      {SDL_SCANCODE_LGUI, SDLK_LGUI, KMOD_NONE, {}},
  };
  for (const Case& c : cases) {
    // The braces zero the fields that the cases do not set.
    SDL_Keysym key{};
    key.scancode = c.scancode;
    key.sym = c.sym;
    key.mod = c.mod;
    EXPECT_EQ(host::console_bytes(key), c.bytes) << SDL_GetScancodeName(c.scancode);
  }
}

}  // namespace
