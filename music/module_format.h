#pragma once
// The module layout: header offsets, the signatures that name the channel count, the channels'
// pan positions, and the decoding of a pattern's note cells.

#include <array>
#include <cstdint>

#include "music/module_source.h"

namespace show {

inline constexpr uint32_t MODULE_SAMPLE_HEADERS = 20;
inline constexpr uint32_t SAMPLE_HEADER_BYTES = 30;
inline constexpr uint32_t MODULE_SONG_LENGTH = 950;
inline constexpr uint32_t MODULE_ORDER_TABLE = 952;
inline constexpr uint32_t MODULE_SIGNATURE = 1080;
inline constexpr uint32_t MODULE_PATTERN_DATA = 1084;
// The older 15-sample layout: no signature, the song length at 470, the patterns from 600.
inline constexpr uint32_t OLD_MODULE_SONG_LENGTH = 470;
inline constexpr uint32_t OLD_MODULE_PATTERN_DATA = 600;
inline constexpr uint32_t ROWS_PER_PATTERN = 64;
inline constexpr uint32_t CELL_BYTES = 4;

struct ModuleSignature {
  std::array<char, 4> text;
  uint16_t channel_count;
  uint16_t volume_scale;
};

// Tested in this order; the first match wins.
inline constexpr std::array<ModuleSignature, 5> MODULE_SIGNATURES{{
    {{'M', '.', 'K', '.'}, 4, 64},
    {{'F', 'L', 'T', '4'}, 4, 64},
    {{'6', 'C', 'H', 'N'}, 6, 48},
    {{'8', 'C', 'H', 'N'}, 8, 32},
    {{'O', 'C', 'T', 'A'}, 8, 32},
}};

// GF1 pan position (0 left, 15 right) of each channel, by channel count.
struct PanRow {
  uint16_t channel_count;
  std::array<uint8_t, 8> pans;
};
inline constexpr std::array<PanRow, 3> PAN_TABLE{{
    {4, {6, 9, 9, 6}},
    {6, {6, 6, 9, 9, 9, 6}},
    {8, {6, 6, 9, 9, 9, 9, 6, 6}},
}};

constexpr uint8_t pan_position(uint16_t channel_count, uint16_t channel) {
  for (const PanRow& row : PAN_TABLE) {
    if (row.channel_count == channel_count) return row.pans[channel];
  }
  return PAN_TABLE[0].pans[channel];
}

struct NoteCell {
  uint8_t sample = 0;   // 1 to 31; 0 = none
  uint16_t period = 0;  // 0 = no note
  uint8_t effect = 0;
  uint8_t param = 0;
};

inline NoteCell read_note_cell(uint32_t offset) {
  const uint8_t b0 = module_byte(offset), b1 = module_byte(offset + 1);
  const uint8_t b2 = module_byte(offset + 2), b3 = module_byte(offset + 3);
  return {static_cast<uint8_t>((b0 & 0xF0) | (b2 >> 4)),
          static_cast<uint16_t>((b0 & 0x0F) << 8 | b1), static_cast<uint8_t>(b2 & 0x0F), b3};
}

}  // namespace show
