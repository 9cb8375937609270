#pragma once
// The show's entry point: the console dialogue, then the fixed programme of scenes.

#include <cstdint>

namespace show {

inline constexpr uint8_t SOUND_GUS = 0;
inline constexpr uint8_t SOUND_NONE = 1;

// Set once from the first answer; read again before the music starts and stops.
extern uint8_t SoundChoice;

extern const char DEVICE_PROMPT[];
extern const char DEVICE_ERROR[];
extern const char PORT_PROMPT[];
extern const char PORT_ERROR[];

// Runs the whole show and ends the program through program_exit with return code 0.
[[noreturn]] void ShowDriver();

// Asks `prompt` until the answer is "1" or "2"; returns 0 or 1.
uint8_t ask(const char* prompt, const char* error);

}  // namespace show
