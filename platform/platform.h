#pragma once
// The PC operations the show calls. Each is the port writes, memory stores or service calls
// that a real PC would receive, in the order the show relies on; on a real PC this layer would
// be in/out instructions, far pointers and int 10h/21h.
//
// Video memory is addressed as on the PC: a 16-bit offset into the 64 KB window at segment
// A000h. A 32-bit store is four byte stores at rising addresses, each through the VGA's plane
// logic, as the bus delivers it.

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// 256 DAC entries of red, green and blue, 0 to 63 each, entry 0 first.
using Palette = std::array<uint8_t, 768>;
// A byte offset into the A000h window that the CRTC start address shows.
using DisplayPage = uint16_t;
// An interrupt handler, as the vector table holds it.
using InterruptHandler = void (*)();

inline constexpr uint8_t SCAN_ESC = 0x01;
inline constexpr uint8_t SCAN_SPACE = 0x39;

// --- Ports ---
uint8_t port_in8(uint16_t port);
void port_out8(uint16_t port, uint8_t value);
uint16_t port_in16(uint16_t port);
void port_out16(uint16_t port, uint16_t value);

// --- Video memory at A000h ---
uint8_t video_read8(uint16_t offset);
void video_write8(uint16_t offset, uint8_t value);
void video_write32(uint16_t offset, uint32_t value);
// rep stosd: `count` doublewords of `value` from `offset` up.
void video_fill32(uint16_t offset, uint32_t value, size_t count);
// rep movsd from program memory: `bytes` (a multiple of 4) bytes from `source`.
void video_copy_in(uint16_t offset, const uint8_t* source, size_t bytes);

// --- VGA registers (index and data through the indexed port pairs) ---
void sequencer_write(uint8_t index, uint8_t value);
void crtc_write(uint8_t index, uint8_t value);
uint8_t crtc_read(uint8_t index);
void graphics_write(uint8_t index, uint8_t value);
void attribute_write(uint8_t index, uint8_t value);  // index written as given (20h bit included)
void misc_output_write(uint8_t value);

// --- PC video, keyboard and DOS operations ---
void set_video_mode(uint8_t mode);             // int 10h AH=00h
void set_dac_palette(const Palette& palette);  // 3C8h = 0, then 768 bytes to 3C9h
void set_map_mask(uint8_t mask);               // sequencer 02h
void set_display_start(DisplayPage page);      // CRTC 0Ch high byte, then 0Dh low byte
void wait_vertical_retrace();                  // 3DAh bit 3: wait while set, then until set
void wait_display_blank();                     // 3DAh bit 0: wait until set
uint8_t last_scan_code();                      // port 60h
bool escape_pressed();                         // last_scan_code() == SCAN_ESC
void console_print(const char* text);          // int 21h AH=09h, up to the first "$"
uint8_t console_read_key();                    // int 21h AH=08h
[[noreturn]] void program_exit(uint8_t code);  // int 21h AH=4Ch

// int 10h AX=1130h: the ROM font tables for pointer selector BH.
struct FontInfo {
  const uint8_t* glyphs = nullptr;  // ES:BP
  uint16_t bytes_per_char = 0;      // CX
  uint8_t last_row = 0;             // DL
};
FontInfo bios_font_info(uint8_t selector);

// --- GF1 register operations (Gravis UltraSound) ---
// Every operation talks to the card at the base port last given to gf1_set_base_port (220h
// until then): the program stores its base port once, before its first card access, and the
// operations reach the ports B + 0, B + 102h to B + 107h from it.
void gf1_set_base_port(uint16_t base);
uint16_t gf1_base_port();
void gf1_mix_control(uint8_t value);                    // value to B + 0
void gf1_select_voice(uint8_t voice);                   // voice to B + 102h
void gf1_write8(uint8_t reg, uint8_t value);            // reg to B + 103h, value to B + 105h
uint8_t gf1_read8(uint8_t reg);                         // reg to B + 103h, byte from B + 105h
void gf1_write16(uint8_t reg, uint16_t value);          // reg to B + 103h, word to B + 104h
uint16_t gf1_read16(uint8_t reg);                       // reg to B + 103h, word from B + 104h
void gf1_write_address(uint8_t reg, uint32_t address);  // reg <- a >> 7, reg + 1 <- (a & 7Fh) << 9
void gf1_poke(uint32_t address, uint8_t value);         // DRAM address to 43h/44h, byte to B + 107h
void gf1_settle();                                      // six reads of B + 0, values ignored

// --- The program's own work ---
// Marks `instructions` of the program's own computation, counted as the DOS build's code
// executes them. The emulated PC, when it imitates a period CPU, lets their time pass; a real
// PC takes that time by itself, and the call compiles to nothing.
#ifdef RETRACE_EMULATED_PC
void cpu_work(uint32_t instructions);
#else
inline void cpu_work(uint32_t) {}
#endif

// --- Interrupts ---
InterruptHandler get_interrupt_vector(uint8_t number);
void set_interrupt_vector(uint8_t number, InterruptHandler handler);
void disable_interrupts();  // cli
void enable_interrupts();   // sti

}  // namespace platform
