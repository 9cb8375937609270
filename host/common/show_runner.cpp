#include "host/common/show_runner.h"

#include <atomic>
#include <csignal>
#include <cstdio>

#include "platform/hosted/machine_link.h"
#include "show/show_driver.h"

namespace host {

namespace {
std::atomic<bool> g_stop{false};
void on_signal(int) {
  g_stop = true;
}
}  // namespace

bool stop_requested() {
  return g_stop;
}

void install_stop_signals() {
  std::signal(SIGINT, on_signal);
  std::signal(SIGTERM, on_signal);
  std::signal(SIGHUP, on_signal);
}

int run_show(pc::Machine& machine) {
  platform::attach_machine(&machine);
  int code = 0;
  try {
    show::ShowDriver();
  } catch (const pc::ProgramExit& exit) {
    code = exit.code;
  } catch (const pc::ConsoleInputEnded&) {
    std::fflush(stdout);
    std::fputs(
        "retrace: console input ended before the show got an answer "
        "(give it with --answers, e.g. --answers 2)\n",
        stderr);
    code = 2;
  } catch (const StopRun& stop) {
    code = stop.code;
  }
  std::fflush(stdout);
  platform::attach_machine(nullptr);
  return code;
}

}  // namespace host
