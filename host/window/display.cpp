/*
 * Connects SDL to a display that the environment names, and refuses with a one-line reason when it
 * names none or none answers. The three variables are read into one record, which yields the
 * drivers to try in order; the first that initialises wins. The same record then words the error
 * if all fail.
 */
#include "host/window/display.h"

#include <SDL.h>

#include <cstdlib>

namespace host {

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

constexpr const char* kHeadlessHint = "; use --headless to run without a window";

// Called after the attempts have failed, so at least one variable is set. With DISPLAY ":0" and
// WAYLAND_DISPLAY "wayland-0" the text reads "DISPLAY :0 or WAYLAND_DISPLAY wayland-0".
std::string failure(const DisplayEnvironment& env) {
  if (!env.video_driver.empty()) {
    return "no display available (SDL video driver " + env.video_driver + ": " + SDL_GetError() +
           ")" + kHeadlessHint;
  }
  std::string tried;
  if (!env.display.empty()) tried = "DISPLAY " + env.display;
  if (!env.wayland_display.empty()) {
    tried += (tried.empty() ? "" : " or ") + ("WAYLAND_DISPLAY " + env.wayland_display);
  }
  return "no display available (cannot connect to " + tried + ")" + kHeadlessHint;
}

}  // namespace

DisplayEnvironment display_environment() {
  return {variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("SDL_VIDEODRIVER")};
}

std::vector<std::string> video_drivers_for(const DisplayEnvironment& env) {
  // An explicit driver is the only candidate, even when both displays are named.
  if (!env.video_driver.empty()) return {env.video_driver};
  std::vector<std::string> drivers;
  // SDL's own preference when both are there (XWayland): X11 first.
  if (!env.display.empty()) drivers.push_back("x11");
  if (!env.wayland_display.empty()) drivers.push_back("wayland");
  return drivers;
}

DisplayConnection::~DisplayConnection() {
  // Only a successful open() is undone here.
  if (open_) SDL_Quit();
}

bool DisplayConnection::open(std::string& error) {
  const DisplayEnvironment env = display_environment();
  const std::vector<std::string> drivers = video_drivers_for(env);
  if (drivers.empty()) {
    error = std::string("no display available (DISPLAY is not set)") + kHeadlessHint;
    return false;
  }
  // Must precede SDL_Init: otherwise SDL may catch SIGINT and SIGTERM and turn them into quit
  // events.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  for (const std::string& driver : drivers) {
    // The environment's SDL_VIDEODRIVER, when set, wins over this hint.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
      open_ = true;
      return true;
    }
  }
  error = failure(env);
  return false;
}

}  // namespace host
