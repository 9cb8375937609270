#pragma once
// The headless front end: the show in virtual time, as fast as it computes, into files.

#include "host/common/options.h"

namespace host {

// Runs the whole show; returns the exit code.
int run_headless(const Options& options);

}  // namespace host
