/*
 * Keeps interrupt state in three bytes, one bit per IRQ. A raised request stays pending until
 * acknowledge() moves it in service, where it holds back its own and higher numbers. An
 * end-of-interrupt command written to the other port releases it.
 */
#include "pc/pic.h"

#include "hw/system_board.h"

namespace pc {

// With IRQ 1 in service, a request on 0 is still returned, but one on 3 gives -1. The mask hides
// requests only, so a masked IRQ in service still blocks.
int Pic::pending() const {
  const uint8_t ready = request_ & static_cast<uint8_t>(~mask_);
  for (int irq = 0; irq < 8; ++irq) {
    const uint8_t bit = static_cast<uint8_t>(1u << irq);
    if (in_service_ & bit) return -1;  // an equal or higher priority is being served
    if (ready & bit) return irq;
  }
  return -1;
}

void Pic::acknowledge(int irq) {
  const uint8_t bit = static_cast<uint8_t>(1u << irq);
  request_ &= static_cast<uint8_t>(~bit);
  in_service_ |= bit;
}

void Pic::out8(uint16_t port, uint8_t value) {
  if (port == hw::pic::kMaskPort) {
    mask_ = value;
    return;
  }
  if (value == hw::pic::kNonSpecificEoi) {  // clears the highest priority in service
    for (int irq = 0; irq < 8; ++irq) {
      const uint8_t bit = static_cast<uint8_t>(1u << irq);
      if (in_service_ & bit) {
        in_service_ &= static_cast<uint8_t>(~bit);
        break;
      }
    }
  } else if ((value & hw::pic::kSpecificEoiMask) == hw::pic::kSpecificEoi) {
    in_service_ &= static_cast<uint8_t>(~(1u << (value & 7)));
  } else if (value == hw::pic::kReadRequests || value == hw::pic::kReadInService) {
    // The choice stays in force for later reads.
    read_isr_ = value == hw::pic::kReadInService;
  }
}

uint8_t Pic::in8(uint16_t port) {
  if (port == hw::pic::kMaskPort) return mask_;
  return read_isr_ ? in_service_ : request_;
}

}  // namespace pc
