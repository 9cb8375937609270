#include "pc/pic.h"

namespace pc {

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
  if (port == 0x21) {
    mask_ = value;
    return;
  }
  if (value == 0x20) {  // non-specific EOI: clears the highest priority in service
    for (int irq = 0; irq < 8; ++irq) {
      const uint8_t bit = static_cast<uint8_t>(1u << irq);
      if (in_service_ & bit) {
        in_service_ &= static_cast<uint8_t>(~bit);
        break;
      }
    }
  } else if ((value & 0xF8) == 0x60) {  // specific EOI
    in_service_ &= static_cast<uint8_t>(~(1u << (value & 7)));
  } else if (value == 0x0A || value == 0x0B) {  // OCW3: read IRR or ISR
    read_isr_ = value == 0x0B;
  }
}

uint8_t Pic::in8(uint16_t port) {
  if (port == 0x21) return mask_;
  return read_isr_ ? in_service_ : request_;
}

}  // namespace pc
