// retrace: the show on its emulated PC, in a window or headless.
#include "host/common/options.h"
#include "host/headless/headless.h"
#include "host/window/window.h"

int main(int argc, char** argv) {
  host::Options options;
  if (const auto exit_code = host::parse_options(argc, argv, options)) return *exit_code;
  return options.headless ? host::run_headless(options) : host::run_window(options);
}
