/*
 * Empties SDL's event queue and sorts what it finds: window matters become request flags for the
 * caller, while other keys go both to the machine's keyboard as scan codes and to a bounded byte
 * queue. The console side takes from that queue one byte at a time, oldest first, without waiting.
 */
#include "host/window/input.h"

#include <SDL.h>

#include "host/window/sdl_keys.h"

namespace host {

namespace {

// The BIOS keyboard buffer holds 15 keys; later ones are lost, as on the PC.
constexpr size_t kTypeAhead = 15;

bool is_fullscreen_key(const SDL_Keysym& key) {
  return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT));
}

bool is_screenshot_key(const SDL_Keysym& key) {
  return key.sym == SDLK_F12 || (key.sym == SDLK_F5 && (key.mod & KMOD_CTRL));
}

}  // namespace

WindowRequests WindowInput::poll() {
  WindowRequests requests;
  SDL_Event e;
  SDL_PumpEvents();  // once: each SDL_PollEvent would ask the display again
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    if (e.type == SDL_QUIT) requests.close = true;
    if (e.type == SDL_WINDOWEVENT) requests.redraw = true;
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) continue;
    const SDL_Keysym& key = e.key.keysym;
    const bool down = e.type == SDL_KEYDOWN;
    const bool fullscreen = is_fullscreen_key(key);
    if (fullscreen || is_screenshot_key(key)) {
      // Only the first press raises the request, so holding F11 asks once; matching events never
      // reach the machine.
      if (down && !e.key.repeat) (fullscreen ? requests.fullscreen : requests.screenshot) = true;
      continue;
    }
    if (e.key.repeat) continue;
    if (const uint8_t scan = pc_scan_code(key.scancode)) {
      // A release is the press code with the top bit set: 0x1E down, 0x9E up. Zero means the key
      // has no code.
      keyboard_.key_event(down ? scan : static_cast<uint8_t>(scan | 0x80));
    }
    if (!down) continue;
    for (uint8_t b : console_bytes(key)) {
      // When full, the newest bytes are dropped and the waiting ones stay in order.
      if (typed_.size() < kTypeAhead) typed_.push_back(b);
    }
  }
  return requests;
}

std::optional<uint8_t> WindowInput::typed() {
  if (typed_.empty()) return std::nullopt;
  const uint8_t b = typed_.front();
  typed_.pop_front();
  return b;
}

}  // namespace host
