#pragma once
// Runs the show on a machine and turns the ways a run can end into an exit code.

#include <string>

#include "pc/machine.h"

namespace host {

// Thrown from a host sink to end a run early (--max-frames, an interrupt signal, a closed
// window), with the exit code to leave with.
struct StopRun {
  int code = 0;
};

// Runs the show from power-on to its exit. Returns the show's return code, 2 when the console
// input ended before an answer (reported on standard error), or a StopRun's code.
int run_show(pc::Machine& machine);

// Set by SIGINT, SIGTERM and SIGHUP; front ends poll it once a frame.
bool stop_requested();
void install_stop_signals();

}  // namespace host
