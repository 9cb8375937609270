#pragma once
// PC keyboard scan codes (set 1 make codes) and console bytes for SDL keys.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace host {

// The make code of a key, or 0 for keys the PC keyboard of the time did not have.
uint8_t pc_scan_code(SDL_Scancode key);

// The bytes a DOS console read gives for a key press: its ASCII code, or 00h then the scan
// code for keys without one (function and cursor keys); empty for modifiers.
std::vector<uint8_t> console_bytes(const SDL_Keysym& key);

}  // namespace host
