/*
 * Ties an emulated PC to the platform operations for as long as a test holds it, and turns what it
 * did into data a test can compare. The constructor attaches the machine and the destructor
 * detaches whichever is attached, so two of these should not overlap. Port events recorded from
 * the bus go through register_writes, while frames reach FrameCollector directly as the machine's
 * sink.
 */
#include "tests/support/fresh_machine.h"

#include "hw/vga_registers.h"
#include "platform/hosted/machine_link.h"

namespace testing_support {

namespace vga = hw::vga;

FreshMachine::FreshMachine(const pc::MachineConfig& config)
    : machine_(std::make_unique<pc::Machine>(config)) {
  platform::attach_machine(machine_.get());
}

// log_ is destroyed before machine_, so the bus must let go of it first.
FreshMachine::~FreshMachine() {
  machine_->bus().record_to(nullptr);
  platform::attach_machine(nullptr);
}

std::vector<RegisterWrite> register_writes(const std::vector<pc::BusEvent>& log) {
  std::vector<RegisterWrite> out;
  uint8_t index[3] = {0, 0, 0};  // last index written to 3C4h, 3D4h, 3CEh
  bool attribute_expects_index = true;
  uint8_t attribute_index = 0;
  auto slot = [](uint16_t port) -> int {
    switch (port & ~1) {
      case vga::kSequencerIndexPort:
        return 0;
      case vga::kCrtcIndexPort:
        return 1;
      case vga::kGraphicsIndexPort:
        return 2;
      default:
        return -1;
    }
  };
  const char groups[3] = {'S', 'C', 'G'};
  for (const pc::BusEvent& e : log) {
    if (e.access == pc::BusAccess::kIn) {
      // Reading this port resets the attribute controller's flip-flop, so its next write is an
      // index.
      if (e.port == vga::kInputStatus1Port) attribute_expects_index = true;
      continue;
    }
    if (e.access != pc::BusAccess::kOut) continue;
    if (e.port == vga::kMiscOutputWritePort) {
      out.push_back({'M', 0, static_cast<uint8_t>(e.value)});
      continue;
    }
    if (e.port == vga::kAttributePort) {
      if (attribute_expects_index) {
        attribute_index = static_cast<uint8_t>(e.value);
      } else {
        out.push_back({'A', attribute_index, static_cast<uint8_t>(e.value)});
      }
      attribute_expects_index = !attribute_expects_index;
      continue;
    }
    const int s = slot(e.port);
    if (s < 0) continue;
    if ((e.port & 1) == 0) {
      index[s] = static_cast<uint8_t>(e.value);
      // A 16-bit out carries the index low and the data high: 0F02h to 3C4h gives {'S', 2, 0Fh}.
      if (e.width == 16) out.push_back({groups[s], index[s], static_cast<uint8_t>(e.value >> 8)});
    } else {
      out.push_back({groups[s], index[s], static_cast<uint8_t>(e.value)});
    }
  }
  return out;
}

void FrameCollector::on_frame(const pc::Frame& frame) {
  Entry e{frame, {}};
  if (keep_pixels_) e.rgb.assign(frame.rgb, frame.rgb + size_t(frame.width) * frame.height * 3);
  // The pointer is the sender's; the stored entry relies on its own copy in e.rgb.
  e.info.rgb = nullptr;
  frames.push_back(std::move(e));
}

}  // namespace testing_support
