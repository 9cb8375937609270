#pragma once
// The Gravis UltraSound's GF1: port offsets from the card's base port, register numbers and
// bits, named once for the machine that emulates the card and for the player that drives it.
// The value names the player uses for voice and ramp control (VOICE_STOP, RAMP_UP, ...) are
// the player's own, kept in capitals.

#include <cstdint>

namespace hw::gf1 {

// --- Ports, as offsets from the base port B (220h or 240h)
inline constexpr uint16_t kMixControlPort = 0x000;  // write
inline constexpr uint16_t kIrqStatusPort = 0x006;   // read
inline constexpr uint16_t kVoiceSelectPort = 0x102;
inline constexpr uint16_t kRegisterSelectPort = 0x103;
inline constexpr uint16_t kDataLowPort = 0x104;   // 16-bit data word, or its low byte
inline constexpr uint16_t kDataHighPort = 0x105;  // 8-bit registers, or a word's high byte
inline constexpr uint16_t kDramDataPort = 0x107;  // the byte at the DRAM address (43h/44h)

// Mix control bits (B+0): set bits switch lines off.
inline constexpr uint8_t kMixLineInOff = 0x01;
inline constexpr uint8_t kMixOutputOff = 0x02;
inline constexpr uint8_t kMixMicrophoneOn = 0x04;
inline constexpr uint8_t kMixLatchesOn = 0x08;
inline constexpr uint8_t kMixOutputOn = kMixLineInOff;                // 1: output on, line in off
inline constexpr uint8_t kMixAllOff = kMixLineInOff | kMixOutputOff;  // 3
inline constexpr uint8_t kMixPowerOn = kMixAllOff | kMixLatchesOn;    // 0Bh: silent card

// --- Card facts
inline constexpr int kVoiceCount = 32;
inline constexpr uint8_t kVoiceSelectMask = 0x1F;
inline constexpr int64_t kVoiceClockHz = 617'400;  // voice slots a second: rate = this / voices
inline constexpr int kMinActiveVoices = 14;        // fewer count as 14 (44 100 Hz)
inline constexpr uint32_t kDramBytes = 1u << 20;

// --- Voice registers (act on the selected voice); reading uses the number | kRead
inline constexpr uint8_t kVoiceControl = 0x00;
inline constexpr uint8_t kFrequency = 0x01;  // FC: bits 15-10 integer, 9-1 fraction
inline constexpr uint8_t kLoopStart = 0x02;  // high word; 03h the low word
inline constexpr uint8_t kLoopStartLow = 0x03;
inline constexpr uint8_t kLoopEnd = 0x04;  // high word; 05h the low word
inline constexpr uint8_t kLoopEndLow = 0x05;
inline constexpr uint8_t kRampRate = 0x06;
inline constexpr uint8_t kRampStart = 0x07;
inline constexpr uint8_t kRampEnd = 0x08;
inline constexpr uint8_t kCurrentVolume = 0x09;   // 12-bit volume in bits 15-4
inline constexpr uint8_t kCurrentAddress = 0x0A;  // high word; 0Bh the low word
inline constexpr uint8_t kCurrentAddressLow = 0x0B;
inline constexpr uint8_t kPan = 0x0C;
inline constexpr uint8_t kRampControl = 0x0D;
inline constexpr uint8_t kActiveVoices = 0x0E;  // C0h | (N - 1)
inline constexpr uint8_t kRead = 0x80;          // voice register r is read back as r | 80h

constexpr uint8_t read_of(uint8_t reg) {
  return static_cast<uint8_t>(reg | kRead);
}

// --- Global registers
inline constexpr uint8_t kDmaControl = 0x41;
inline constexpr uint8_t kDmaAddress = 0x42;
inline constexpr uint8_t kDramAddressLow = 0x43;   // DRAM address bits 15-0
inline constexpr uint8_t kDramAddressHigh = 0x44;  // bits 19-16 in the low nibble
inline constexpr uint8_t kTimerControl = 0x45;
inline constexpr uint8_t kSamplingControl = 0x49;
inline constexpr uint8_t kReset = 0x4C;
inline constexpr uint8_t kInterruptSource = 0x8F;  // read
inline constexpr uint8_t kFirstGlobal = 0x40;
inline constexpr uint8_t kLastGlobal = 0x7F;

// Reset register (4Ch) bits.
inline constexpr uint8_t kResetRun = 0x01;  // 0 holds the chip in reset
inline constexpr uint8_t kResetDacEnable = 0x02;
inline constexpr uint8_t kResetIrqEnable = 0x04;
inline constexpr uint8_t kResetRunning = kResetRun | kResetDacEnable | kResetIrqEnable;  // 7

// Active voices register (0Eh).
inline constexpr uint8_t kActiveVoicesBase = 0xC0;
inline constexpr uint8_t kActiveVoicesMask = 0x1F;
constexpr uint8_t active_voices_value(int voices) {
  return static_cast<uint8_t>(kActiveVoicesBase | (voices - 1));
}

// Interrupt source (8Fh): no wave or ramp interrupt pending, in bits 7 and 6 (active low).
inline constexpr uint8_t kNoInterruptPending = 0xE0;

// Voice control (00h) bits. A voice runs while kVoiceStopped and kVoiceStopRequest are 0.
inline constexpr uint8_t kVoiceStopped = 0x01;  // status: set by the chip at a one-shot end
inline constexpr uint8_t kVoiceStopRequest = 0x02;
inline constexpr uint8_t kVoice16Bit = 0x04;
inline constexpr uint8_t kVoiceLoopEnable = 0x08;
inline constexpr uint8_t kVoiceBidirectional = 0x10;
inline constexpr uint8_t kVoiceWaveIrq = 0x20;
inline constexpr uint8_t kVoiceDecreasing = 0x40;
inline constexpr uint8_t kVoiceIrqPending = 0x80;
inline constexpr uint8_t kVoiceHalted = kVoiceStopped | kVoiceStopRequest;

// Volume ramp control (0Dh) bits. A ramp runs while kRampStopped and kRampStopRequest are 0.
inline constexpr uint8_t kRampStopped = 0x01;  // status: set by the chip at the bound
inline constexpr uint8_t kRampStopRequest = 0x02;
inline constexpr uint8_t kRampRollover = 0x04;
inline constexpr uint8_t kRampLoopEnable = 0x08;
inline constexpr uint8_t kRampBidirectional = 0x10;
inline constexpr uint8_t kRampIrq = 0x20;
inline constexpr uint8_t kRampDecreasing = 0x40;
inline constexpr uint8_t kRampIrqPending = 0x80;
inline constexpr uint8_t kRampHalted = kRampStopped | kRampStopRequest;

// Ramp rate (06h): an increment in bits 5-0, applied every 8^R output samples (R in bits 7-6).
inline constexpr uint8_t kRampIncrementMask = 0x3F;
inline constexpr int kRampRateShift = 6;

// Pan position (0Ch): 0 left to 15 right.
inline constexpr uint8_t kPanMask = 0x0F;

// Voice control and ramp control values the player writes.
inline constexpr uint8_t VOICE_ONE_SHOT = 0;             // 8-bit data forward, once
inline constexpr uint8_t VOICE_STOP = kVoiceHalted;      // 3
inline constexpr uint8_t VOICE_LOOP = kVoiceLoopEnable;  // 8-bit data forward, looping
inline constexpr uint8_t RAMP_UP = 0;                    // up to the ramp end
inline constexpr uint8_t RAMP_STOP = kRampHalted;        // 3
inline constexpr uint8_t RAMP_DOWN = kRampDecreasing;    // 40h: down to the ramp start

// --- Addresses. A 20-bit DRAM byte address with 9 fraction bits is one 29-bit position:
// the register pair's high word holds position bits 28-16, the low word bits 15-0.
inline constexpr int kFractionBits = 9;
inline constexpr uint32_t kFractionMask = (1u << kFractionBits) - 1;
inline constexpr uint16_t kAddressHighMask = 0x1FFF;
inline constexpr uint16_t kBoundLowMask = 0xFFE0;  // start and end keep 4 fraction bits
inline constexpr uint32_t kPositionMask = (1u << 29) - 1;
inline constexpr uint32_t kDramAddressMask = kDramBytes - 1;
inline constexpr uint8_t kDramAddressHighMask = 0x0F;

// A byte address as the register pair's words (fraction 0).
constexpr uint16_t address_high_word(uint32_t address) {
  return static_cast<uint16_t>(address >> 7);
}
constexpr uint16_t address_low_word(uint32_t address) {
  return static_cast<uint16_t>((address & 0x7F) << kFractionBits);
}

}  // namespace hw::gf1
