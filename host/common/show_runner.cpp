/*
 * Runs the show on a machine and turns each way it can end into an exit code. The signal handler
 * only records the signal and writes to a pipe; the show ends when throw_if_stopped() is next
 * called from ordinary code and its StopRun reaches run_show(). Waiting code can watch
 * stop_wake_fd() to notice a signal early.
 */
#include "host/common/show_runner.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>

#include "host/common/console_io.h"
#include "platform/hosted/machine_link.h"
#include "show/show_driver.h"

namespace host {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> g_signal{0};
int g_wake[2] = {-1, -1};

void on_signal(int signal) {
  int none = 0;
  // Only the first signal is stored, as the exchange succeeds just while the value is 0.
  if (!g_signal.compare_exchange_strong(none, signal)) {
    // Asked twice: the user does not want to wait for the outputs to be finished.
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its handler runs, so the default action strikes when the handler
    // returns.
    std::raise(signal);
    return;
  }
  if (g_wake[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_wake[1], &byte, 1);
  }
}

}  // namespace

void install_stop_signals() {
  static_assert(std::atomic<int>::is_always_lock_free, "read from a signal handler");
  // A second call keeps the existing pipe. Non-blocking ends mean that a full pipe cannot stall
  // the handler.
  if (g_wake[0] < 0 && ::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking wait returns and looks at the flag
  for (int signal : kStopSignals) sigaction(signal, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

int stop_signal() {
  return g_signal.load();
}

void throw_if_stopped() {
  if (const int signal = g_signal.load()) throw StopRun{128 + signal};
}

int stop_wake_fd() {
  return g_wake[0];
}

int run_show(pc::Machine& machine) {
  platform::attach_machine(&machine);
  int code = 0;
  try {
    // A plain return leaves the code at 0; the other endings arrive as exceptions.
    show::ShowDriver();
  } catch (const pc::ProgramExit& exit) {
    code = exit.code;
  } catch (const pc::ConsoleInputEnded&) {
    flush_console();
    std::fputs(
        "retrace: console input ended before the show got an answer "
        "(give it with --answers, e.g. --answers 2)\n",
        stderr);
    code = 2;
  } catch (const StopRun& stop) {
    code = stop.code;
  }
  flush_console();
  // Detached only after the console is flushed.
  platform::attach_machine(nullptr);
  return code;
}

}  // namespace host
