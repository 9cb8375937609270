/*
 * Dispatches port accesses through a table with one device pointer per port, logging them while a
 * recorder is set. The table does not own the devices, so a device must be detached before it is
 * destroyed.
 */
#include "pc/port_bus.h"

namespace pc {

uint16_t PortDevice::in16(uint16_t port) {
  const uint8_t low = in8(port);
  return static_cast<uint16_t>(low | (in8(static_cast<uint16_t>(port + 1)) << 8));
}

void PortDevice::out16(uint16_t port, uint16_t value) {
  out8(port, static_cast<uint8_t>(value));
  out8(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

void PortBus::attach(uint16_t first, uint16_t count, PortDevice* device) {
  // The 32-bit index stops at the table's end instead of wrapping: first FFFFh with count 2 claims
  // FFFFh alone.
  for (uint32_t p = first; p < uint32_t{first} + count && p < devices_.size(); ++p) {
    devices_[p] = device;
  }
}

void PortBus::detach(uint16_t first, uint16_t count) {
  attach(first, count, nullptr);
}

// An unclaimed port floats high on the ISA bus.
uint8_t PortBus::in8(uint16_t port) {
  PortDevice* d = devices_[port];
  const uint8_t v = d ? d->in8(port) : 0xFF;
  // Recorded after the device answers, since the value is known only then; writes are recorded
  // before dispatch.
  record(BusAccess::kIn, 8, port, v);
  return v;
}

void PortBus::out8(uint16_t port, uint8_t value) {
  record(BusAccess::kOut, 8, port, value);
  if (PortDevice* d = devices_[port]) d->out8(port, value);
}

uint16_t PortBus::in16(uint16_t port) {
  // The device at `port` handles both bytes, even if another one claims `port + 1`.
  PortDevice* d = devices_[port];
  const uint16_t v = d ? d->in16(port) : 0xFFFF;
  record(BusAccess::kIn, 16, port, v);
  return v;
}

void PortBus::out16(uint16_t port, uint16_t value) {
  record(BusAccess::kOut, 16, port, value);
  if (PortDevice* d = devices_[port]) d->out16(port, value);
}

void PortBus::note_service(uint8_t interrupt, uint32_t registers) {
  record(BusAccess::kService, 0, interrupt, registers);
}

}  // namespace pc
