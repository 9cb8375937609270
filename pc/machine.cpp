#include "pc/machine.h"

#include <algorithm>

#include "hw/system_board.h"
#include "hw/vga_registers.h"

namespace pc {

namespace vga = hw::vga;

namespace {
thread_local Machine* g_interrupted = nullptr;
constexpr uint8_t kTimerVector = 0x08;  // IRQ0
}  // namespace

// Input status 1 as a polling program sees it: each read first lets time run to the next
// change of its bits, so busy-wait loops written as on the PC end without burning host time.
class Machine::StatusPort : public PortDevice {
 public:
  explicit StatusPort(Machine& machine) : machine_(machine) {}
  uint8_t in8(uint16_t) override {
    machine_.advance_to(machine_.vga().next_status_change());
    return machine_.vga().input_status1();
  }
  void out8(uint16_t port, uint8_t value) override { machine_.vga().out8(port, value); }

 private:
  Machine& machine_;
};

Machine::Machine(const MachineConfig& config)
    : config_(config),
      vga_(std::make_unique<Vga>(now_)),
      video_bios_(std::make_unique<VideoBios>(*vga_)),
      dos_(std::make_unique<DosConsole>(*video_bios_)),
      status_port_(std::make_unique<StatusPort>(*this)) {
  bus_.attach(hw::pic::kCommandPort, 2, &pic_);
  bus_.attach(hw::pit::kChannel0Port, 4, &pit_);
  bus_.attach(hw::keyboard::kDataPort, 1, &keyboard_);
  bus_.attach(0x64, 1, &keyboard_);
  bus_.attach(vga::kMonoCrtcIndexPort, 2, vga_.get());
  bus_.attach(vga::kAttributePort, 16, vga_.get());  // 3C0h to 3CFh
  bus_.attach(vga::kCrtcIndexPort, 2, vga_.get());
  bus_.attach(vga::kMonoInputStatus1Port, 1, status_port_.get());
  bus_.attach(vga::kInputStatus1Port, 1, status_port_.get());
  gf1_ = std::make_unique<Gf1>(now_, config.gus_port ? config.gus_port : 0x220);
  if (config.gus_port) gf1_->attach_to(bus_);
  vectors_[kTimerVector] = &Machine::bios_timer_tick;
  // The power-on self test leaves the colour text mode on screen.
  video_bios_->set_mode(0x03);
}

Machine::~Machine() = default;

Machine& Machine::interrupted() {
  return *g_interrupted;
}

void Machine::sti() {
  interrupts_enabled_ = true;
  deliver_interrupts();
}

// The BIOS's own IRQ0 handler: counts the time of day and acknowledges the controller.
void Machine::bios_timer_tick() {
  Machine& m = interrupted();
  ++m.bios_ticks_;
  m.bus_.out8(hw::pic::kCommandPort, hw::pic::kNonSpecificEoi);
}

void Machine::deliver_interrupts() {
  while (interrupts_enabled_) {
    const int irq = pic_.pending();
    if (irq < 0) return;
    pic_.acknowledge(irq);
    const InterruptHandler handler = vectors_[kTimerVector + irq];
    // The CPU clears IF on entry; the return from the interrupt restores it.
    interrupts_enabled_ = false;
    Machine* const outer = g_interrupted;
    g_interrupted = this;
    ++handler_depth_;
    if (handler) handler();
    --handler_depth_;
    g_interrupted = outer;
    interrupts_enabled_ = true;
  }
}

void Machine::run_events_to(Time t) {
  while (true) {
    const Time timer = pit_.next_edge();
    const Time retrace = vga_->next_vertical_sync();
    const Time next = std::min(timer, retrace);
    if (next > t) break;
    now_ = next;
    if (next == retrace) on_vertical_sync();
    if (next == timer) {
      pit_.take_edge();
      pic_.raise(0);
      deliver_interrupts();
    }
  }
  now_ = std::max(now_, t);
}

void Machine::on_vertical_sync() {
  flush_audio();
  if (!frame_sink_) {  // nobody watches: the retrace still counts, the scan-out is saved
    ++frame_count_;
    return;
  }
  Frame frame;
  bool scanned = true;
  if (config_.track_changes) {
    scanned = vga_->scan_out_if_changed(frame_rgb_, frame_width_, frame_height_);
  } else {
    vga_->scan_out(frame_rgb_, frame_width_, frame_height_);
  }
  if (scanned) frame_hash_ = rgb_hash(frame_rgb_.data(), frame_rgb_.size());
  frame.width = frame_width_;
  frame.height = frame_height_;
  frame.rgb = frame_rgb_.data();
  frame.repeated = !scanned;
  frame.rgb_hash = frame_hash_;
  frame.refresh_hz = vga_->refresh_hz();
  frame.number = frame_count_++;
  frame.time = now_;
  frame.start_address = vga_->start_address();
  settle_vector_unit();
  frame_sink_->on_frame(frame);
}

}  // namespace pc
