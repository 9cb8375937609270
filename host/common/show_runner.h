#pragma once
// Runs the show on a machine and turns the ways a run can end into an exit code.

#include <string>

#include "pc/machine.h"

namespace host {

// Thrown from a host sink to end a run early (--max-frames, a stop signal, a closed window),
// with the exit code to leave with.
struct StopRun {
  int code = 0;
};

// Runs the show from power-on to its exit. Returns the show's return code, 2 when the console
// input ended before an answer (reported on standard error), or a StopRun's code.
int run_show(pc::Machine& machine);

// SIGINT, SIGTERM and SIGHUP end the run through its normal stop path, so every output is
// finished as far as it got; a second one ends the program at once. SIGPIPE is ignored: a
// closed pipe shows as a failed write where it happens.
void install_stop_signals();
// The stop signal received, or 0.
int stop_signal();
// Throws StopRun with code 128 + the signal once a stop signal has arrived. Front ends call
// it once a frame and wherever they wait.
void throw_if_stopped();
// A descriptor that becomes readable when a stop signal arrives, for waits in poll(2).
int stop_wake_fd();

}  // namespace host
