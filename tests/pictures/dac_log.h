#pragma once
// Reads recorded port traffic as the palettes written to the DAC and the retrace waits
// between them.

#include <array>
#include <cstdint>
#include <vector>

#include "hw/vga_registers.h"
#include "pc/port_bus.h"

namespace pictures_test {

struct DacWrite {
  std::array<uint8_t, 768> palette{};
  size_t components = 0;    // how many of the 768 were written
  size_t status_reads = 0;  // reads of input status 1 after this write, before the next
};

// Every burst that starts with index 0 to 3C8h and continues with data to 3C9h.
inline std::vector<DacWrite> dac_writes(const std::vector<pc::BusEvent>& log) {
  std::vector<DacWrite> out;
  for (const pc::BusEvent& e : log) {
    if (e.access == pc::BusAccess::kOut && e.port == hw::vga::kDacWriteIndexPort) {
      out.emplace_back();
    } else if (e.access == pc::BusAccess::kOut && e.port == hw::vga::kDacDataPort && !out.empty()) {
      DacWrite& w = out.back();
      if (w.components < w.palette.size()) w.palette[w.components] = static_cast<uint8_t>(e.value);
      ++w.components;
    } else if (e.access == pc::BusAccess::kIn && e.port == hw::vga::kInputStatus1Port &&
               !out.empty()) {
      ++out.back().status_reads;
    }
  }
  return out;
}

}  // namespace pictures_test
