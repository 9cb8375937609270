#pragma once
// The I/O port bus: in/out of 8 and 16 bits, dispatched by port number to the devices.
//
// A test can attach a recorder and get every access with its time stamp, together with the
// BIOS and DOS service calls the program makes, in program order.

#include <array>
#include <cstdint>
#include <vector>

#include "pc/clock.h"

namespace pc {

class PortDevice {
 public:
  virtual ~PortDevice() = default;
  virtual uint8_t in8(uint16_t port) = 0;
  virtual void out8(uint16_t port, uint8_t value) = 0;
  // A 16-bit access is the low byte at `port` and the high byte at `port + 1`, as the ISA
  // bus splits it for 8-bit devices. Devices with real 16-bit registers override these.
  virtual uint16_t in16(uint16_t port);
  virtual void out16(uint16_t port, uint16_t value);
};

enum class BusAccess : uint8_t { kIn, kOut, kService };

struct BusEvent {
  Time time = 0;
  BusAccess access = BusAccess::kOut;
  uint8_t width = 8;   // 8 or 16 for port accesses; 0 for service calls
  uint16_t port = 0;   // port number, or the interrupt number of a service call (10h, 21h)
  uint32_t value = 0;  // value read or written; AX (and BX << 16) of a service call

  bool operator==(const BusEvent&) const = default;
};

class PortBus {
 public:
  explicit PortBus(const Time& now) : now_(now) { devices_.fill(nullptr); }

  // Claims the ports [first, first + count) for a device; later claims replace earlier ones.
  void attach(uint16_t first, uint16_t count, PortDevice* device);
  void detach(uint16_t first, uint16_t count);

  uint8_t in8(uint16_t port);
  void out8(uint16_t port, uint8_t value);
  uint16_t in16(uint16_t port);
  void out16(uint16_t port, uint16_t value);

  // Records a BIOS or DOS service call made by the program (int 10h, int 21h).
  void note_service(uint8_t interrupt, uint32_t registers);

  // Every access from now on is appended to `log` (nullptr stops recording).
  void record_to(std::vector<BusEvent>* log) { log_ = log; }

 private:
  void record(BusAccess access, uint8_t width, uint16_t port, uint32_t value) {
    if (log_) log_->push_back({now_, access, width, port, value});
  }

  const Time& now_;
  std::array<PortDevice*, 65536> devices_;
  std::vector<BusEvent>* log_ = nullptr;
};

}  // namespace pc
