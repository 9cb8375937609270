#include "show/show_driver.h"

#include "modex/modex.h"
#include "music/player.h"
#include "music/player_records.h"
#include "platform/platform.h"
#include "scenes/fractal/fractal_scene.h"
#include "scenes/logo/logo_scene.h"
#include "scenes/objects/object_scene.h"
#include "scenes/pictures/picture_scenes.h"
#include "scenes/text/text_writer.h"
#include "show/band_wipe.h"

namespace show {

uint8_t SoundChoice = SOUND_GUS;

// Some line breaks are line feed first, and the device error writes "0r" with a zero. These
// are the program's own texts, byte for byte, and the console tests compare them so: the odd
// bytes stay.
const char DEVICE_PROMPT[] = "\r\nSelect sound device:\r\n1. Gravis UltraSound\n\r2. None\n\r$";
const char DEVICE_ERROR[] = "\n\r1 0r 2 PLEASE!\r\n\r\n$";
const char PORT_PROMPT[] = "\r\nWhich Baseport is your GUS at?\r\n\r\n1. 220\r\n2. 240\r\n\r\n$";
const char PORT_ERROR[] = "\n\rHey.. 1 or 2!\n\r$";

namespace {
constexpr uint16_t kBetweenModesFrames = 30;
}

// The byte less "1", as a signed 8-bit difference, must be 0 or 1: only "1" and "2" pass.
uint8_t ask(const char* prompt, const char* error) {
  platform::console_print(prompt);
  while (true) {
    const auto answer = static_cast<int8_t>(platform::console_read_key() - '1');
    if (answer == 0 || answer == 1) return static_cast<uint8_t>(answer);
    platform::console_print(error);
    platform::console_print(prompt);
  }
}

void ShowDriver() {
  SoundChoice = ask(DEVICE_PROMPT, DEVICE_ERROR);
  if (SoundChoice == SOUND_GUS) {
    const uint8_t port_answer = ask(PORT_PROMPT, PORT_ERROR);
    const auto base_port = static_cast<uint16_t>(0x200 + (port_answer + 1) * 0x20);
    player_state.base_port = base_port;
    player_init();
    player_reset_song();
    player_load_module();
  }

  platform::set_video_mode(0x13);
  run_picture_scene_one();
  run_picture_scene_two();

  if (SoundChoice == SOUND_GUS) player_start();

  modex_set_mode(MODEX_320X200);
  run_logo_scene();

  band_wipe(50);
  modex_set_mode(MODEX_320X240);
  for (uint16_t i = 0; i < kBetweenModesFrames; ++i) platform::wait_vertical_retrace();
  run_fractal_scene();

  band_wipe(60);
  run_object_scene();

  band_wipe(60);
  run_text_writer_scene();

  band_fill_wipe(119);
  platform::set_video_mode(0x13);
  run_final_picture_scene();

  if (SoundChoice == SOUND_GUS) player_stop();

  platform::set_video_mode(0x03);
  platform::program_exit(0);
}

}  // namespace show
