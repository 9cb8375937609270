#pragma once
// The VGA: 256 KB in four planes, the sequencer, CRTC, graphics controller, attribute
// controller, DAC and miscellaneous output, interpreted generally.
//
// Video memory is held as 65536 words of 32 bits, plane p in bits 8p to 8p + 7 of the word at
// plane offset o: a latch load or a four-plane store is one word, and a 256-colour scan-out
// reads four neighbouring pixels at once.
//
// Frame timing comes from the CRTC totals and the selected dot clock. The VGA keeps the time
// at which its current frame began (line 0) and the timing in force; a write that changes the
// timing keeps the beam's line and retimes from there.

#include <array>
#include <cstdint>
#include <vector>

#include "pc/clock.h"
#include "pc/port_bus.h"

namespace pc {

class Vga : public PortDevice {
 public:
  // Ports the VGA claims: 3B4h-3B5h, 3BAh, 3C0h-3CFh, 3D4h-3D5h, 3DAh.
  explicit Vga(const Time& now);

  uint8_t in8(uint16_t port) override;
  void out8(uint16_t port, uint8_t value) override;
  void out16(uint16_t port, uint16_t value) override;

  // CPU access to the memory window, by physical address (A0000h to BFFFFh); the graphics
  // controller's memory map decides what is decoded.
  uint8_t read(uint32_t address);
  void write(uint32_t address, uint8_t value);

  // Input status 1 at the current time (bit 3 vertical sync, bit 0 display disabled).
  // Reading it also resets the attribute controller's flip-flop.
  uint8_t input_status1();
  // The next time strictly after now at which bit 0 or bit 3 of input status 1 changes.
  Time next_status_change() const;
  // The next start of vertical sync strictly after now.
  Time next_vertical_sync() const;
  // Frame rate of the timing in force.
  double refresh_hz() const;

  // Scans out one frame from the state at this moment. `rgb` is resized to width * height * 3.
  void scan_out(std::vector<uint8_t>& rgb, int& width, int& height) const;
  uint16_t start_address() const;

  // Register file and memory, for the BIOS and for tests (no bus traffic, no side effects).
  uint8_t sequencer(uint8_t index) const;
  uint8_t crtc(uint8_t index) const;
  uint8_t graphics(uint8_t index) const;
  uint8_t attribute(uint8_t index) const;
  uint8_t misc_output() const;
  std::array<uint8_t, 3> dac_entry(uint8_t index) const;
  uint8_t plane_byte(int plane, uint16_t offset) const;
  void set_plane_byte(int plane, uint16_t offset, uint8_t value);

 private:
  const Time& now_;
};

}  // namespace pc
