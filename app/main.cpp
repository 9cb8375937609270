// retrace: the show on its emulated PC, in a window or headless.
#include <iostream>

#include "host/common/options.h"
#include "host/headless/headless.h"

int main(int argc, char** argv) {
  host::Options options;
  if (const auto exit_code = host::parse_options(argc, argv, options)) return *exit_code;
  if (options.headless) return host::run_headless(options);
  std::cerr << "retrace: the window front end is not available in this build; "
               "use --headless\n";
  return 2;
}
