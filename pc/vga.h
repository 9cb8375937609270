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

#include "hw/vga_registers.h"
#include "pc/clock.h"
#include "pc/port_bus.h"

namespace pc {

namespace scan {
struct FrameSetup;
struct Colours;
struct TextLook;
}  // namespace scan

// What a scanned frame showed that depends on the frame count rather than on registers and
// memory: text blinks with it.
struct TimedInputs {
  bool blinking_text = false;  // a blinking character
  bool cursor = false;         // the cursor's cell on one of its lines
};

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
  uint8_t input_status1() {
    attribute_expects_data_ = false;
    if (status_from_ <= now_ && now_ < status_until_) return status_;
    return status_now();
  }
  // The next time strictly after now at which bit 0 or bit 3 of input status 1 changes.
  Time next_status_change() const {
    if (status_from_ <= now_ && now_ < status_until_) return status_until_;
    return find_status_change();
  }
  // The next start of vertical sync strictly after now.
  Time next_vertical_sync() const {
    if (sync_asked_ <= now_ && now_ < sync_answer_) return sync_answer_;
    return find_vertical_sync();
  }
  // Frame rate of the timing in force.
  double refresh_hz() const;

  // Scans out one frame from the state at this moment. `rgb` is resized to width * height * 3.
  void scan_out(std::vector<uint8_t>& rgb, int& width, int& height) const;
  // Scans out as scan_out does, but only when something that reaches the screen has changed
  // since the last frame scanned by this call: video memory, the DAC or the PEL mask, a
  // register the picture depends on, or the blink phase of a blinking character or of the
  // cursor on screen. Returns false, leaving `rgb`, `width` and `height` as they are, when the
  // picture would be the one scanned last.
  bool scan_out_if_changed(std::vector<uint8_t>& rgb, int& width, int& height);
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
  // Frame timing derived from the CRTC, the sequencer's character width and the dot clock.
  struct Timing {
    int64_t dot_hz = 25'175'000;
    int64_t line_dots = 800;     // dots from one line start to the next
    int64_t display_dots = 640;  // dots of display enable at the start of each line
    int total_lines = 449;
    int display_lines = 400;  // lines 0 .. display_lines - 1 carry picture
    int vsync_start = 412;    // vertical sync covers [vsync_start, vsync_end)
    int vsync_end = 414;
    bool operator==(const Timing&) const = default;
  };
  // The line the beam is on, followed forward line by line as time runs.
  struct Beam {
    PeriodSteps line;    // its start; count() = lines since anchor_time_
    int frame_line = 0;  // its number within the frame
    int64_t frames = 0;  // frames begun since the anchor
  };

  // Scan-out (vga_scan_out.cpp, with the frame set-up in vga_scan_setup.cpp and the line
  // drawers in vga_line_drawers.cpp).
  TimedInputs scan(std::vector<uint8_t>& rgb, int& width, int& height) const;
  void set_up_frame(scan::FrameSetup& frame) const;
  void set_up_colours(scan::Colours& colours, bool eight_bit) const;
  void set_up_addressing(scan::FrameSetup& frame) const;
  void set_up_text(scan::TextLook& text) const;
  bool timed_inputs_changed() const;
  // Something the picture depends on has changed since the last tracked scan.
  void touch() { picture_changed_ = true; }

  // Registers (vga_ports.cpp).
  // The CRTC and input status 1 answer at 3Dxh with colour addressing, at 3Bxh without.
  bool colour_addressing() const { return misc_ & hw::vga::kMiscColourAddressing; }
  uint16_t crtc_index_port() const {
    return colour_addressing() ? hw::vga::kCrtcIndexPort : hw::vga::kMonoCrtcIndexPort;
  }
  uint16_t input_status1_port() const {
    return colour_addressing() ? hw::vga::kInputStatus1Port : hw::vga::kMonoInputStatus1Port;
  }
  static constexpr uint8_t kSequencerRegisters = 5;
  void write_sequencer(uint8_t index, uint8_t value);
  void write_crtc(uint8_t index, uint8_t value);
  void write_graphics(uint8_t index, uint8_t value);
  void write_attribute(uint8_t value);
  void write_dac(uint8_t value);
  uint8_t read_dac();
  void update_write_path();
  void update_map_mask();
  void update_bit_mask();

  // Timing (vga_timing.cpp).
  Timing compute_timing() const;
  void retime();
  void restart_beam();
  const Beam& beam() const;
  Time display_end(const Beam& b, int64_t lines_ahead = 0) const;
  uint8_t status_of(int frame_line, bool after_display_end) const;
  uint8_t status_now();
  Time find_status_change() const;
  Time find_vertical_sync() const;
  int64_t frames_elapsed() const;

  // CPU memory (vga_memory.cpp).
  bool decode(uint32_t address, uint32_t& offset) const;
  uint32_t pipeline(uint8_t value) const;

  const Time& now_;

  std::array<uint32_t, 65536> memory_{};  // plane p in bits 8p .. 8p + 7
  uint32_t latch_ = 0;

  uint8_t misc_ = 0;
  uint8_t sequencer_index_ = 0;
  std::array<uint8_t, 8> sequencer_{};
  uint8_t crtc_index_ = 0;
  std::array<uint8_t, hw::vga::kCrtcRegisterCount> crtc_{};
  uint8_t graphics_index_ = 0;
  std::array<uint8_t, hw::vga::kGcRegisterCount> graphics_{};
  uint8_t attribute_index_ = 0;  // bit 5 = palette address source
  bool attribute_expects_data_ = false;
  std::array<uint8_t, hw::vga::kAcRegisterCount> attribute_{};

  std::array<uint8_t, 768> dac_{};
  uint8_t pel_mask_ = 0xFF;
  uint8_t dac_write_index_ = 0;
  uint8_t dac_read_index_ = 0;
  uint8_t dac_write_component_ = 0;
  uint8_t dac_read_component_ = 0;
  uint8_t dac_state_ = 0;
  std::array<uint8_t, 3> dac_pending_{};

  // CPU path precomputed from the misc output, sequencer and graphics controller.
  enum class CpuAddressing { kPlanar, kChain4, kOddEven };
  uint32_t window_base_ = 0;  // physical address of the decoded window
  uint32_t window_size_ = 0;  // 0 while the misc output disables RAM access
  CpuAddressing write_addressing_ = CpuAddressing::kPlanar;
  CpuAddressing read_addressing_ = CpuAddressing::kPlanar;
  bool simple_write_ = true;  // write mode 0, no rotate, set/reset, logic op; bit mask FFh
  uint32_t plane_mask_ = 0;   // bytes FFh for the planes the map mask enables
  uint32_t set_reset_ = 0;
  uint32_t enable_set_reset_ = 0;
  uint32_t bit_mask_ = 0;

  Timing timing_;
  Time anchor_time_ = 0;  // start of a line whose frame line is anchor_line_
  int anchor_line_ = 0;
  int64_t anchor_frames_ = 0;  // frames begun before the anchor, for the blink counters
  PeriodSplit display_split_;  // a line's display enable, as a split of the dot clock
  Time far_ = 0;               // beyond this distance the beam is sought, not stepped to
  mutable Beam beam_;
  mutable Time sync_asked_ = kNever;  // next_vertical_sync() as last answered at sync_asked_
  mutable Time sync_answer_ = kNever;
  // Input status 1 holds `status_` from status_from_ until status_until_, where it becomes
  // status_then_: a program polls it about twice a line, each read moving time to the next
  // change, so most reads are answered from here.
  mutable Time status_from_ = kNever;
  mutable Time status_until_ = kNever;
  mutable uint8_t status_ = 0;
  mutable uint8_t status_then_ = 0;

  // Change tracking for scan_out_if_changed.
  bool picture_changed_ = true;
  TimedInputs scanned_inputs_;  // what the last tracked scan depended on
  int64_t scanned_frames_ = 0;  // frames_elapsed() at that scan
};

}  // namespace pc
