#pragma once
// A fresh emulated PC for each test, attached to the platform operations, with a recorder of
// its port traffic and helpers that read the traffic as VGA register writes.

#include <cstdint>
#include <memory>
#include <vector>

#include "pc/machine.h"

namespace testing_support {

class FreshMachine {
 public:
  explicit FreshMachine(const pc::MachineConfig& config = {});
  ~FreshMachine();

  pc::Machine& machine() { return *machine_; }
  // Starts recording (clearing what was recorded before).
  void record() {
    log_.clear();
    machine_->bus().record_to(&log_);
  }
  void stop_recording() { machine_->bus().record_to(nullptr); }
  const std::vector<pc::BusEvent>& log() const { return log_; }

 private:
  std::unique_ptr<pc::Machine> machine_;
  std::vector<pc::BusEvent> log_;
};

// A write to one register of an indexed VGA group, however the program sent it (a 16-bit
// out to the index port, or index and data as two 8-bit outs).
struct RegisterWrite {
  char group;  // 'S' sequencer, 'C' CRTC, 'G' graphics, 'A' attribute, 'M' misc output
  uint8_t index;
  uint8_t value;
  bool operator==(const RegisterWrite&) const = default;
};
std::vector<RegisterWrite> register_writes(const std::vector<pc::BusEvent>& log);

// Collects every frame scanned out: size, rate, time, start address and pixels.
class FrameCollector : public pc::FrameSink {
 public:
  struct Entry {
    pc::Frame info;
    std::vector<uint8_t> rgb;
  };
  explicit FrameCollector(bool keep_pixels = true) : keep_pixels_(keep_pixels) {}
  void on_frame(const pc::Frame& frame) override;
  std::vector<Entry> frames;

 private:
  bool keep_pixels_;
};

}  // namespace testing_support
