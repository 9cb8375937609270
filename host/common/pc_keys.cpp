/*
 * Finds the PC key that a host key presses.
 */
#include "host/common/pc_keys.h"

namespace host {

const PcKey* pc_key_at(uint16_t position) {
  // Zero means "no second key" in the table, so it would match esc.
  if (position == 0) return nullptr;
  for (const PcKey& key : kPcKeys) {
    if (key.position == position || key.other_position == position) return &key;
  }
  return nullptr;
}

}  // namespace host
