#pragma once
// The window front end: the machine's monitor in an SDL window, its card on the audio
// device, and the keyboard in the window on its keyboard port, paced to the host clock.

#include "host/common/options.h"

namespace host {

// Runs the whole show in a window; returns the exit code (2 when there is no display).
int run_window(const Options& options);

}  // namespace host
