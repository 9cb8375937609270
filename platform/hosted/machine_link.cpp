/*
 * Keeps the current PC in one pointer; machine() needs it set, attached_machine() may return null.
 */
#include "platform/hosted/machine_link.h"

namespace platform {

namespace {
pc::Machine* g_machine = nullptr;
}

void attach_machine(pc::Machine* machine) {
  g_machine = machine;
}
pc::Machine& machine() {
  return *g_machine;
}
pc::Machine* attached_machine() {
  return g_machine;
}

}  // namespace platform
