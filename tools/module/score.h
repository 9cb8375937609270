#pragma once
// The score: a song file (title, restart position, order list) and one text file per pattern
// in a tracker's layout, one line per row, one cell per channel:
//
//   00 | A-1 01 ... | ... .. ... | E-2 02 443 | A-2 03 037
//
// A cell is a note (C-1 to B-3, "..." for none), a sample number in hex ("..") and an effect
// with its parameter in hex ("..." for none). Lines that start with # are comments.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace module_tool {

inline constexpr int kChannels = 4;
inline constexpr int kRows = 64;

struct Cell {
  uint16_t period = 0;  // 0 = no note
  uint8_t sample = 0;   // 0 = none
  uint8_t effect = 0;
  uint8_t param = 0;
};

using Row = std::array<Cell, kChannels>;
using Pattern = std::array<Row, kRows>;

struct Song {
  std::string title;
  uint8_t restart = 0;
  std::vector<uint8_t> orders;
  std::vector<Pattern> patterns;  // 1 + the largest order entry
};

// Reads <dir>/song.txt and <dir>/pattern_NN.txt; on a fault returns false with a message
// that names the file and line.
bool read_song(const std::string& dir, Song& song, std::string& error);

// Period of a note name such as "C-1", "F#2" or "B-3" on the finetune-0 row; 0 if invalid.
uint16_t note_period(const std::string& name);

}  // namespace module_tool
