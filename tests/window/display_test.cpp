// Which of SDL's video drivers the window may use: the desktop the environment names, never
// SDL's off-screen fallback unless SDL_VIDEODRIVER asks for it.
#include "host/window/display.h"

#include <gtest/gtest.h>

namespace {

TEST(Display, DriversFollowTheEnvironment) {
  struct Case {
    host::DisplayEnvironment env;
    std::vector<std::string> drivers;
  };
  const Case cases[] = {
      {{"", "", ""}, {}},
      {{":0", "", ""}, {"x11"}},
      {{"", "wayland-0", ""}, {"wayland"}},
      {{":0", "wayland-0", ""}, {"x11", "wayland"}},
      {{"", "", "offscreen"}, {"offscreen"}},
      {{":0", "", "wayland"}, {"wayland"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::video_drivers_for(c.env), c.drivers)
        << "DISPLAY=" << c.env.display << " WAYLAND_DISPLAY=" << c.env.wayland_display
        << " SDL_VIDEODRIVER=" << c.env.video_driver;
  }
}

}  // namespace
