/*
 * Translates SDL keys along two paths. Scan codes go by key position through the PC key table;
 * console bytes go by key symbol first and fall back to the table for keys without a character.
 */
#include "host/window/sdl_keys.h"

#include "host/common/pc_keys.h"

namespace host {

namespace {

// SDL's scan codes are the USB HID keyboard usage IDs that the PC key table is written in.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_Z == 0x1D);
static_assert(SDL_SCANCODE_1 == 0x1E && SDL_SCANCODE_0 == 0x27);
static_assert(SDL_SCANCODE_RETURN == 0x28 && SDL_SCANCODE_ESCAPE == 0x29);
static_assert(SDL_SCANCODE_SPACE == 0x2C && SDL_SCANCODE_SLASH == 0x38);
static_assert(SDL_SCANCODE_F1 == 0x3A && SDL_SCANCODE_F12 == 0x45);
static_assert(SDL_SCANCODE_INSERT == 0x49 && SDL_SCANCODE_UP == 0x52);
static_assert(SDL_SCANCODE_KP_MULTIPLY == 0x55 && SDL_SCANCODE_KP_ENTER == 0x58);
static_assert(SDL_SCANCODE_LCTRL == 0xE0 && SDL_SCANCODE_RALT == 0xE6);

const PcKey* pc_key_of(SDL_Scancode key) {
  return pc_key_at(static_cast<uint16_t>(key));
}

}  // namespace

uint8_t pc_scan_code(SDL_Scancode key) {
  const PcKey* pc_key = pc_key_of(key);
  return pc_key ? pc_key->make_code : 0;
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
    // The symbol is the same with or without Shift, so letters are raised here: a (61h) less 20h
    // is A (41h).
    if ((key.mod & KMOD_SHIFT) && c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 0x20);
    return {c};
  }
  const PcKey* pc_key = pc_key_of(key.scancode);
  // Keys missing from the table end here too, so a two-byte result always has a table entry behind
  // it.
  if (!pc_key || pc_key->modifier) return {};
  return {0x00, pc_key->make_code};
}

}  // namespace host
