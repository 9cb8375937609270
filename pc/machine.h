#pragma once
// The emulated PC: one virtual clock, the port bus and the devices on it, the CPU's interrupt
// flag and vector table, and the sinks that frames and audio leave by.
//
// Time advances only when the program waits: reading input status 1 (3DAh) moves the clock to
// the next change of its bits 0 or 3, and a console read may let the host run time while it
// waits. On the way the machine handles, in time order, every timer interrupt (while
// interrupts are enabled) and every start of vertical retrace (a frame is scanned out and
// handed to the frame sink). On the instant PC (the default) every other access costs no
// time; with a period CPU (pc/cpu.h) the program's work is charged to the clock as well.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "pc/clock.h"
#include "pc/cpu.h"
#include "pc/dos_console.h"
#include "pc/frame.h"
#include "pc/gf1.h"
#include "pc/keyboard.h"
#include "pc/pic.h"
#include "pc/pit.h"
#include "pc/port_bus.h"
#include "pc/vector_unit.h"
#include "pc/vga.h"
#include "pc/video_bios.h"

namespace pc {

// An interrupt handler: a plain routine, as on the PC. A handler that chains calls the
// previous one itself.
using InterruptHandler = void (*)();

struct MachineConfig {
  // Base port of the Gravis UltraSound (220h or 240h); 0 for a machine without the card.
  uint16_t gus_port = 0x220;
  // The CPU and bus: the instant PC, or a period model whose work takes time.
  const CpuModel* cpu = &instant_cpu();
  // Scan out and hash a frame only when something that reaches the screen has changed, and
  // hand out the frame before, marked repeated, otherwise. Off, every frame is scanned: the
  // same pictures, slower (for the check that tracking changes nothing).
  bool track_changes = true;
};

class Machine {
 public:
  explicit Machine(const MachineConfig& config = {});
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  const MachineConfig& config() const { return config_; }
  Time now() const { return now_; }
  PortBus& bus() { return bus_; }
  Vga& vga() { return *vga_; }
  VideoBios& video_bios() { return *video_bios_; }
  DosConsole& dos() { return *dos_; }
  Keyboard& keyboard() { return keyboard_; }
  Pit& pit() { return pit_; }
  Pic& pic() { return pic_; }

  // Physical memory. Only the VGA's window (A0000h to BFFFFh) is backed; other addresses read
  // FFh and ignore writes, since the program's own data lives in the host program.
  uint8_t read8(uint32_t address) {
    return address >= 0xA0000 && address < 0xC0000 ? vga_->read(address) : 0xFF;
  }
  void write8(uint32_t address, uint8_t value) {
    if (address >= 0xA0000 && address < 0xC0000) vga_->write(address, value);
  }

  // The CPU's interrupt flag and vector table.
  void cli() { interrupts_enabled_ = false; }
  void sti();
  bool interrupts_enabled() const { return interrupts_enabled_; }
  InterruptHandler vector(uint8_t number) const { return vectors_[number]; }
  void set_vector(uint8_t number, InterruptHandler handler) { vectors_[number] = handler; }
  // The machine whose interrupt handler is running (for the BIOS's own handlers).
  static Machine& interrupted();

  // Moves the clock to `t`, handling every event on the way in time order.
  void advance_to(Time t) {
    if (t < pit_.next_edge() && t < vga_->next_vertical_sync()) {
      if (t > now_) now_ = t;
      return;
    }
    run_events_to(t);
  }
  // Moves the clock to the next start of vertical retrace (one frame), for hosts that wait.
  void run_one_frame() { advance_to(vga_->next_vertical_sync()); }
  uint64_t frame_count() const { return frame_count_; }

  // Period pacing (machine_pacing.cpp). With a period CPU the program's work takes time:
  // `charge` lets `dt` pass as advance_to(now() + dt) would, handling every event on the way,
  // but cheaply while none is due. Whoever writes a port that can move the next timer edge or
  // retrace (PIT, CRTC, misc output, sequencer clocking, a mode set) calls
  // `forget_next_event` before charging again.
  const CpuModel& cpu() const { return *config_.cpu; }
  bool paced() const { return paced_; }
  void charge(Time dt);
  // `count` instructions of the program's own code at the CPU's rate.
  void charge_instructions(uint32_t count);
  void forget_next_event() { next_event_ = 0; }

  // BIOS time of day (0040:006Ch): timer ticks counted by the default IRQ0 handler.
  uint32_t bios_ticks() const { return bios_ticks_; }

  void set_frame_sink(FrameSink* sink) { frame_sink_ = sink; }
  void set_audio_sink(AudioSink* sink) { audio_sink_ = sink; }

  // The Gravis UltraSound, or nullptr for a machine without it.
  Gf1* gf1() { return config_.gus_port ? gf1_.get() : nullptr; }
  // Hands the audio produced since the last hand-over to the audio sink. The machine does this
  // at every start of vertical retrace; the host calls it once more at the end of a run.
  void flush_audio() {
    settle_vector_unit();
    gf1_->hand_over(audio_sink_);
  }

 private:
  class StatusPort;
  static void bios_timer_tick();
  void run_events_to(Time t);
  void on_vertical_sync();
  void deliver_interrupts();

  MachineConfig config_;
  Time now_ = 0;
  PortBus bus_{now_};
  std::unique_ptr<Vga> vga_;
  std::unique_ptr<VideoBios> video_bios_;
  std::unique_ptr<DosConsole> dos_;
  std::unique_ptr<StatusPort> status_port_;
  Keyboard keyboard_;
  Pit pit_{now_};
  Pic pic_;
  // Without a card on the bus this one stays unattached, held in reset as at power-on, and
  // its output is silence at 44 100 Hz: the show's length in audio either way.
  std::unique_ptr<Gf1> gf1_;

  bool interrupts_enabled_ = true;
  int handler_depth_ = 0;
  std::array<InterruptHandler, 256> vectors_{};
  uint32_t bios_ticks_ = 0;

  const bool paced_ = config_.cpu->paced();
  // Earliest time at which an event may be due; never later than the real next event.
  Time next_event_ = 0;
  // Picoseconds an instruction takes, in 32.32 fixed point, and the fraction carried over.
  uint64_t instruction_time_ = 0;
  uint64_t instruction_fraction_ = 0;

  uint64_t frame_count_ = 0;
  std::vector<uint8_t> frame_rgb_;  // the last frame scanned out, with its size and hash
  int frame_width_ = 0;
  int frame_height_ = 0;
  uint64_t frame_hash_ = 0;
  FrameSink* frame_sink_ = nullptr;
  AudioSink* audio_sink_ = nullptr;
};

}  // namespace pc
