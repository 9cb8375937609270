#include "host/window/sdl_keys.h"

namespace host {

uint8_t pc_scan_code(SDL_Scancode key) {
  if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_0)
    return static_cast<uint8_t>(0x02 + (key - SDL_SCANCODE_1));
  if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F10)
    return static_cast<uint8_t>(0x3B + (key - SDL_SCANCODE_F1));
  switch (key) {
    case SDL_SCANCODE_ESCAPE:
      return 0x01;
    case SDL_SCANCODE_MINUS:
      return 0x0C;
    case SDL_SCANCODE_EQUALS:
      return 0x0D;
    case SDL_SCANCODE_BACKSPACE:
      return 0x0E;
    case SDL_SCANCODE_TAB:
      return 0x0F;
    case SDL_SCANCODE_Q:
      return 0x10;
    case SDL_SCANCODE_W:
      return 0x11;
    case SDL_SCANCODE_E:
      return 0x12;
    case SDL_SCANCODE_R:
      return 0x13;
    case SDL_SCANCODE_T:
      return 0x14;
    case SDL_SCANCODE_Y:
      return 0x15;
    case SDL_SCANCODE_U:
      return 0x16;
    case SDL_SCANCODE_I:
      return 0x17;
    case SDL_SCANCODE_O:
      return 0x18;
    case SDL_SCANCODE_P:
      return 0x19;
    case SDL_SCANCODE_LEFTBRACKET:
      return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET:
      return 0x1B;
    case SDL_SCANCODE_RETURN:
      return 0x1C;
    case SDL_SCANCODE_KP_ENTER:
      return 0x1C;
    case SDL_SCANCODE_LCTRL:
      return 0x1D;
    case SDL_SCANCODE_RCTRL:
      return 0x1D;
    case SDL_SCANCODE_A:
      return 0x1E;
    case SDL_SCANCODE_S:
      return 0x1F;
    case SDL_SCANCODE_D:
      return 0x20;
    case SDL_SCANCODE_F:
      return 0x21;
    case SDL_SCANCODE_G:
      return 0x22;
    case SDL_SCANCODE_H:
      return 0x23;
    case SDL_SCANCODE_J:
      return 0x24;
    case SDL_SCANCODE_K:
      return 0x25;
    case SDL_SCANCODE_L:
      return 0x26;
    case SDL_SCANCODE_SEMICOLON:
      return 0x27;
    case SDL_SCANCODE_APOSTROPHE:
      return 0x28;
    case SDL_SCANCODE_GRAVE:
      return 0x29;
    case SDL_SCANCODE_LSHIFT:
      return 0x2A;
    case SDL_SCANCODE_BACKSLASH:
      return 0x2B;
    case SDL_SCANCODE_Z:
      return 0x2C;
    case SDL_SCANCODE_X:
      return 0x2D;
    case SDL_SCANCODE_C:
      return 0x2E;
    case SDL_SCANCODE_V:
      return 0x2F;
    case SDL_SCANCODE_B:
      return 0x30;
    case SDL_SCANCODE_N:
      return 0x31;
    case SDL_SCANCODE_M:
      return 0x32;
    case SDL_SCANCODE_COMMA:
      return 0x33;
    case SDL_SCANCODE_PERIOD:
      return 0x34;
    case SDL_SCANCODE_SLASH:
      return 0x35;
    case SDL_SCANCODE_RSHIFT:
      return 0x36;
    case SDL_SCANCODE_KP_MULTIPLY:
      return 0x37;
    case SDL_SCANCODE_LALT:
      return 0x38;
    case SDL_SCANCODE_RALT:
      return 0x38;
    case SDL_SCANCODE_SPACE:
      return 0x39;
    case SDL_SCANCODE_CAPSLOCK:
      return 0x3A;
    case SDL_SCANCODE_HOME:
      return 0x47;
    case SDL_SCANCODE_UP:
      return 0x48;
    case SDL_SCANCODE_PAGEUP:
      return 0x49;
    case SDL_SCANCODE_LEFT:
      return 0x4B;
    case SDL_SCANCODE_RIGHT:
      return 0x4D;
    case SDL_SCANCODE_END:
      return 0x4F;
    case SDL_SCANCODE_DOWN:
      return 0x50;
    case SDL_SCANCODE_PAGEDOWN:
      return 0x51;
    case SDL_SCANCODE_INSERT:
      return 0x52;
    case SDL_SCANCODE_DELETE:
      return 0x53;
    default:
      return 0;
  }
}

std::vector<uint8_t> console_bytes(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return {0x0D};
    case SDLK_ESCAPE:
      return {0x1B};
    case SDLK_BACKSPACE:
      return {0x08};
    case SDLK_TAB:
      return {0x09};
    default:
      break;
  }
  if (key.sym >= 0x20 && key.sym < 0x7F) {
    auto c = static_cast<uint8_t>(key.sym);
    if ((key.mod & KMOD_SHIFT) && c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 0x20);
    return {c};
  }
  const uint8_t scan = pc_scan_code(key.scancode);
  const bool modifier =
      scan == 0x1D || scan == 0x2A || scan == 0x36 || scan == 0x38 || scan == 0x3A;
  if (scan == 0 || modifier) return {};
  return {0x00, scan};
}

}  // namespace host
