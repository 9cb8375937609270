#pragma once
// 8259A interrupt controller, master only (ports 20h and 21h): request and in-service
// registers, the mask register and the non-specific end of interrupt. Lower IRQ numbers
// have higher priority.

#include <cstdint>

#include "pc/port_bus.h"

namespace pc {

class Pic : public PortDevice {
 public:
  uint8_t in8(uint16_t port) override;
  void out8(uint16_t port, uint8_t value) override;

  void raise(int irq) { request_ |= static_cast<uint8_t>(1u << irq); }
  // The IRQ the CPU would be interrupted by now, or -1.
  int pending() const;
  // The CPU takes the interrupt: the request moves in service.
  void acknowledge(int irq);

  uint8_t in_service() const { return in_service_; }
  uint8_t requests() const { return request_; }

 private:
  uint8_t request_ = 0;
  uint8_t in_service_ = 0;
  uint8_t mask_ = 0;
  bool read_isr_ = false;
};

}  // namespace pc
