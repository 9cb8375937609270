// RETRACE.EXE: the show on a real PC. start.asm prepares the machine and calls this.
#include "platform/platform.h"
#include "show/show_driver.h"

extern "C" [[noreturn]] void dos_main() {
  show::ShowDriver();
  platform::program_exit(0);
}
