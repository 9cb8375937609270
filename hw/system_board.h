#pragma once
// The PC's system board devices that the program touches: the 8253/8254 timer, the 8259
// interrupt controller and the keyboard controller's data port, named once for the machine and
// for the program.

#include <cstdint>

namespace hw::pit {

inline constexpr uint16_t kChannel0Port = 0x40;
inline constexpr uint16_t kCommandPort = 0x43;
inline constexpr int64_t kInputHz = 1'193'182;

// Command byte: bits 7-6 channel, 5-4 access, 3-1 mode, 0 BCD.
inline constexpr uint8_t kChannelShift = 6;
inline constexpr uint8_t kAccessShift = 4;
inline constexpr uint8_t kAccessMask = 0x03;
inline constexpr uint8_t kAccessLatch = 0;            // counter latch command
inline constexpr uint8_t kAccessLow = 1;              // low byte only
inline constexpr uint8_t kAccessHigh = 2;             // high byte only
inline constexpr uint8_t kAccessLowHigh = 3;          // low byte, then high byte
inline constexpr uint8_t kChannel0SquareWave = 0x36;  // channel 0, low then high, mode 3, binary

}  // namespace hw::pit

namespace hw::pic {

inline constexpr uint16_t kCommandPort = 0x20;
inline constexpr uint16_t kMaskPort = 0x21;
inline constexpr uint8_t kNonSpecificEoi = 0x20;
inline constexpr uint8_t kSpecificEoi = 0x60;  // | the level, in bits 2-0
inline constexpr uint8_t kSpecificEoiMask = 0xF8;
inline constexpr uint8_t kReadRequests = 0x0A;   // OCW3: reads give the request register
inline constexpr uint8_t kReadInService = 0x0B;  // OCW3: reads give the in-service register
inline constexpr uint8_t kTimerVector = 0x08;    // IRQ0 with the BIOS's vector base

}  // namespace hw::pic

namespace hw::keyboard {

inline constexpr uint16_t kDataPort = 0x60;  // the last scan code the controller received

}  // namespace hw::keyboard
