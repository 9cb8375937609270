#pragma once
// The VGA's ports, register indices and bits, named once for the machine that emulates the card
// and for the program that drives it. Values as the register reference of the card gives them.

#include <cstdint>

namespace hw::vga {

// --- Ports (colour addressing; the CRTC and input status 1 move to 3Bxh when misc bit 0 is 0)
inline constexpr uint16_t kAttributePort = 0x3C0;  // index/data flip-flop; read data at 3C1h
inline constexpr uint16_t kAttributeReadPort = 0x3C1;
inline constexpr uint16_t kMiscOutputWritePort = 0x3C2;  // reads give input status 0
inline constexpr uint16_t kSequencerIndexPort = 0x3C4;
inline constexpr uint16_t kSequencerDataPort = 0x3C5;
inline constexpr uint16_t kPelMaskPort = 0x3C6;
inline constexpr uint16_t kDacReadIndexPort = 0x3C7;  // reads give the DAC state
inline constexpr uint16_t kDacWriteIndexPort = 0x3C8;
inline constexpr uint16_t kDacDataPort = 0x3C9;
inline constexpr uint16_t kFeatureControlReadPort = 0x3CA;
inline constexpr uint16_t kMiscOutputReadPort = 0x3CC;
inline constexpr uint16_t kGraphicsIndexPort = 0x3CE;
inline constexpr uint16_t kGraphicsDataPort = 0x3CF;
inline constexpr uint16_t kCrtcIndexPort = 0x3D4;
inline constexpr uint16_t kCrtcDataPort = 0x3D5;
inline constexpr uint16_t kInputStatus1Port = 0x3DA;  // reading it also resets the 3C0h flip-flop
inline constexpr uint16_t kMonoCrtcIndexPort = 0x3B4;
inline constexpr uint16_t kMonoInputStatus1Port = 0x3BA;

// Input status 1 bits.
inline constexpr uint8_t kStatusDisplayDisabled = 0x01;  // blanking: not in the active picture
inline constexpr uint8_t kStatusVerticalRetrace = 0x08;

// Miscellaneous output bits.
inline constexpr uint8_t kMiscColourAddressing = 0x01;  // CRTC at 3D4h, status at 3DAh
inline constexpr uint8_t kMiscRamEnable = 0x02;         // the CPU reaches video memory
inline constexpr uint8_t kMiscClockSelect = 0x0C;       // 0: 25.175 MHz, 4: 28.322 MHz

// --- Sequencer (3C4h/3C5h)
inline constexpr uint8_t kSeqReset = 0x00;
inline constexpr uint8_t kSeqClockingMode = 0x01;
inline constexpr uint8_t kSeqMapMask = 0x02;
inline constexpr uint8_t kSeqCharacterMapSelect = 0x03;
inline constexpr uint8_t kSeqMemoryMode = 0x04;
inline constexpr uint8_t kClockingDots8 = 0x01;  // 8-dot characters (else 9)
inline constexpr uint8_t kClockingHalfDotClock = 0x08;
inline constexpr uint8_t kClockingScreenOff = 0x20;
inline constexpr uint8_t kMemoryModeOddEvenOff = 0x04;  // set: sequential (no odd/even)
inline constexpr uint8_t kMemoryModeChain4 = 0x08;

// --- CRT controller (3D4h/3D5h)
inline constexpr uint8_t kCrtcHorizontalTotal = 0x00;
inline constexpr uint8_t kCrtcHorizontalDisplayEnd = 0x01;
inline constexpr uint8_t kCrtcStartHorizontalBlank = 0x02;
inline constexpr uint8_t kCrtcEndHorizontalBlank = 0x03;
inline constexpr uint8_t kCrtcStartHorizontalRetrace = 0x04;
inline constexpr uint8_t kCrtcEndHorizontalRetrace = 0x05;
inline constexpr uint8_t kCrtcVerticalTotal = 0x06;
inline constexpr uint8_t kCrtcOverflow = 0x07;
inline constexpr uint8_t kCrtcPresetRowScan = 0x08;
inline constexpr uint8_t kCrtcMaximumScanLine = 0x09;
inline constexpr uint8_t kCrtcCursorStart = 0x0A;
inline constexpr uint8_t kCrtcCursorEnd = 0x0B;
inline constexpr uint8_t kCrtcStartAddressHigh = 0x0C;
inline constexpr uint8_t kCrtcStartAddressLow = 0x0D;
inline constexpr uint8_t kCrtcCursorLocationHigh = 0x0E;
inline constexpr uint8_t kCrtcCursorLocationLow = 0x0F;
inline constexpr uint8_t kCrtcVerticalRetraceStart = 0x10;
inline constexpr uint8_t kCrtcVerticalRetraceEnd = 0x11;
inline constexpr uint8_t kCrtcVerticalDisplayEnd = 0x12;
inline constexpr uint8_t kCrtcOffset = 0x13;
inline constexpr uint8_t kCrtcUnderlineLocation = 0x14;
inline constexpr uint8_t kCrtcStartVerticalBlank = 0x15;
inline constexpr uint8_t kCrtcEndVerticalBlank = 0x16;
inline constexpr uint8_t kCrtcModeControl = 0x17;
inline constexpr uint8_t kCrtcLineCompare = 0x18;
inline constexpr uint8_t kCrtcRegisterCount = 0x19;

inline constexpr uint8_t kOverflowVerticalTotal8 = 0x01;
inline constexpr uint8_t kOverflowVerticalDisplayEnd8 = 0x02;
inline constexpr uint8_t kOverflowVerticalRetraceStart8 = 0x04;
inline constexpr uint8_t kOverflowStartVerticalBlank8 = 0x08;
inline constexpr uint8_t kOverflowLineCompare8 = 0x10;
inline constexpr uint8_t kOverflowVerticalTotal9 = 0x20;
inline constexpr uint8_t kOverflowVerticalDisplayEnd9 = 0x40;
inline constexpr uint8_t kOverflowVerticalRetraceStart9 = 0x80;
inline constexpr uint8_t kPresetRowScanMask = 0x1F;
inline constexpr uint8_t kPresetBytePanningMask = 0x60;
inline constexpr uint8_t kMaxScanLineMask = 0x1F;
inline constexpr uint8_t kMaxScanLineStartVerticalBlank9 = 0x20;
inline constexpr uint8_t kMaxScanLineLineCompare9 = 0x40;
inline constexpr uint8_t kMaxScanLineDoubleScan = 0x80;
inline constexpr uint8_t kCursorLineMask = 0x1F;
inline constexpr uint8_t kCursorDisable = 0x20;
inline constexpr uint8_t kCursorSkewMask = 0x60;
inline constexpr uint8_t kVerticalRetraceEndMask = 0x0F;
inline constexpr uint8_t kVerticalRetraceEndProtect = 0x80;  // locks CRTC 00h-07h
inline constexpr uint8_t kUnderlineLocationMask = 0x1F;
inline constexpr uint8_t kUnderlineCountBy4 = 0x20;
inline constexpr uint8_t kUnderlineDoubleword = 0x40;
inline constexpr uint8_t kModeControlMap13 = 0x01;  // clear: row-scan bit 0 is address bit 13
inline constexpr uint8_t kModeControlMap14 = 0x02;  // clear: row-scan bit 1 is address bit 14
inline constexpr uint8_t kModeControlScanCountBy2 = 0x04;
inline constexpr uint8_t kModeControlCountBy2 = 0x08;
inline constexpr uint8_t kModeControlAddressWrap = 0x20;  // word mode: MA15 (else MA13) to bit 0
inline constexpr uint8_t kModeControlByteMode = 0x40;     // else word mode
inline constexpr uint8_t kModeControlEnable = 0x80;       // sync enable

// --- Graphics controller (3CEh/3CFh)
inline constexpr uint8_t kGcSetReset = 0x00;
inline constexpr uint8_t kGcEnableSetReset = 0x01;
inline constexpr uint8_t kGcColorCompare = 0x02;
inline constexpr uint8_t kGcDataRotate = 0x03;
inline constexpr uint8_t kGcReadMapSelect = 0x04;
inline constexpr uint8_t kGcMode = 0x05;
inline constexpr uint8_t kGcMiscellaneous = 0x06;
inline constexpr uint8_t kGcColorDontCare = 0x07;
inline constexpr uint8_t kGcBitMask = 0x08;
inline constexpr uint8_t kGcRegisterCount = 0x09;
inline constexpr uint8_t kRotateCountMask = 0x07;
inline constexpr uint8_t kRotateFunctionMask = 0x18;  // 0 copy, 1 AND, 2 OR, 3 XOR
inline constexpr uint8_t kModeWriteModeMask = 0x03;
inline constexpr uint8_t kModeReadCompare = 0x08;
inline constexpr uint8_t kModeOddEven = 0x10;
inline constexpr uint8_t kModeShiftInterleave = 0x20;  // CGA-style interleaved shift
inline constexpr uint8_t kModeShift256 = 0x40;
inline constexpr uint8_t kMiscGraphics = 0x01;
inline constexpr uint8_t kMiscChainOddEven = 0x02;
inline constexpr uint8_t kMiscMemoryMapMask = 0x0C;  // 0 A0000h 128K, 1 A0000h, 2 B0000h, 3 B8000h

// --- Attribute controller (3C0h)
inline constexpr uint8_t kAcPaletteAddressSource = 0x20;  // in the index: set = screen on
inline constexpr uint8_t kAcIndexMask = 0x1F;
inline constexpr uint8_t kAcPaletteCount = 0x10;
inline constexpr uint8_t kAcModeControl = 0x10;
inline constexpr uint8_t kAcOverscanColor = 0x11;
inline constexpr uint8_t kAcColorPlaneEnable = 0x12;
inline constexpr uint8_t kAcHorizontalPelPanning = 0x13;
inline constexpr uint8_t kAcColorSelect = 0x14;
inline constexpr uint8_t kAcRegisterCount = 0x15;
inline constexpr uint8_t kAcModeGraphics = 0x01;
inline constexpr uint8_t kAcModeMonochrome = 0x02;
inline constexpr uint8_t kAcModeLineGraphics = 0x04;
inline constexpr uint8_t kAcModeBlink = 0x08;
inline constexpr uint8_t kAcModePanCompatibility = 0x20;
inline constexpr uint8_t kAcMode8BitColor = 0x40;
inline constexpr uint8_t kAcModeP54Select = 0x80;
inline constexpr uint8_t kColorPlaneEnableMask = 0x0F;
inline constexpr uint8_t kColorSelect76 = 0x0C;  // DAC index bits 7-6
inline constexpr uint8_t kColorSelect54 = 0x03;  // DAC index bits 5-4 with P54S
inline constexpr uint8_t kPaletteBits54 = 0x30;
inline constexpr uint8_t kPaletteEntryMask = 0x3F;  // palette entries keep six bits
inline constexpr uint8_t kPelPanningMask = 0x0F;

// --- Text mode's attribute byte (plane 1)
inline constexpr uint8_t kTextForeground = 0x0F;
inline constexpr uint8_t kTextFontSelect = 0x08;     // set: font A (also foreground intensity)
inline constexpr uint8_t kTextBlink = 0x80;          // blink, or background intensity
inline constexpr uint8_t kTextUnderlineMask = 0x77;  // these bits 01h: underlined
inline constexpr uint8_t kTextUnderlined = 0x01;

}  // namespace hw::vga
