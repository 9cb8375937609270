/*
 * Reads a song from a directory of text files: song.txt gives title, restart position and order
 * list, and the highest pattern number in that list decides how many pattern files are read after
 * it. Each line is stripped, split into fields and range-checked before its values are stored. The
 * first error ends the reading; the helpers return only a reason, to which the file readers add
 * path and line number. After a failure the song may be partly filled.
 */
#include "tools/module/score.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace module_tool {
namespace {

// Periods of notes C-1 to B-3 at finetune 0, as the player's own table has them.
constexpr std::array<uint16_t, 36> kPeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453, 428, 404, 381, 360, 339, 320,
    302, 285, 269, 254, 240, 226, 214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};

// Surrounding blanks removed; a line that starts with # is a comment (# inside a line is a
// sharp, as in F#2).
std::string strip(const std::string& line) {
  std::string s = line;
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!s.empty() && space(s.back())) s.pop_back();
  size_t first = 0;
  while (first < s.size() && space(s[first])) ++first;
  s = s.substr(first);
  // A comment becomes an empty string, so callers skip comments and blank lines with one test.
  return !s.empty() && s[0] == '#' ? std::string() : s;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// There is no overflow check here; callers test the length of the text first, which keeps the
// value to two or three digits.
bool parse_hex(const std::string& text, int& value) {
  value = 0;
  for (char c : text) {
    const int d = hex_digit(c);
    if (d < 0) return false;
    value = value * 16 + d;
  }
  return !text.empty();
}

// "NNN SS EEE"
bool parse_cell(const std::string& text, Cell& cell, std::string& why) {
  std::istringstream fields(text);
  std::string note, sample, effect, rest;
  // The fourth read has to fail: a further field means the cell is malformed.
  if (!(fields >> note >> sample >> effect) || (fields >> rest)) {
    why = "a cell is a note, a sample number and an effect";
    return false;
  }
  // Fields written as dots stay at the zero set here, which stands for no note, no sample or no
  // effect.
  cell = {};
  if (note != "...") {
    cell.period = note_period(note);
    if (cell.period == 0) {
      why = "bad note '" + note + "' (C-1 to B-3)";
      return false;
    }
  }
  int v = 0;
  if (sample != "..") {
    if (sample.size() != 2 || !parse_hex(sample, v) || v < 1 || v > 31) {
      why = "bad sample number '" + sample + "' (01 to 1F)";
      return false;
    }
    cell.sample = static_cast<uint8_t>(v);
  }
  if (effect != "...") {
    if (effect.size() != 3 || !parse_hex(effect, v)) {
      why = "bad effect '" + effect + "' (three hex digits)";
      return false;
    }
    // The first digit is the effect, the other two its parameter: C40 gives effect Ch and
    // parameter 40h.
    cell.effect = static_cast<uint8_t>(v >> 8);
    cell.param = static_cast<uint8_t>(v & 0xFF);
  }
  return true;
}

bool read_pattern(const std::string& path, Pattern& pattern, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  int row = 0;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string s = strip(line);
    if (s.empty()) continue;
    const std::string where = path + ":" + std::to_string(number) + ": ";
    std::vector<std::string> parts;
    std::stringstream split(s);
    // getline yields no empty part after a final bar, so a line may end in one.
    for (std::string part; std::getline(split, part, '|');) parts.push_back(part);
    if (parts.size() != kChannels + 1) {
      error = where + "expected a row number and " + std::to_string(kChannels) + " cells";
      return false;
    }
    const std::string label = strip(parts[0]);
    // Labels are decimal with two digits, so the sixth row must be 05. Testing `row` against kRows
    // first stops a surplus line before it can index past the pattern.
    if (row >= kRows || label != (row < 10 ? "0" : "") + std::to_string(row)) {
      error = where + "expected row " + std::to_string(row);
      return false;
    }
    for (int c = 0; c < kChannels; ++c) {
      std::string why;
      if (!parse_cell(parts[c + 1], pattern[row][c], why)) {
        error = where + "channel " + std::to_string(c) + ": " + why;
        return false;
      }
    }
    ++row;
  }
  // Surplus rows were refused in the loop, so only a short file gets here.
  if (row != kRows) {
    error = path + ": has " + std::to_string(row) + " rows, expected " + std::to_string(kRows);
    return false;
  }
  return true;
}

// One line of song.txt: its title, its restart position or (part of) its order list.
bool read_song_line(const std::string& line, Song& song, std::string& why) {
  std::istringstream fields(line);
  std::string key;
  fields >> key;
  if (key == "title") {
    std::getline(fields >> std::ws, song.title);
    if (song.title.size() > 20) why = "the title has at most 20 characters";
  } else if (key == "restart") {
    int v = -1;
    if (!(fields >> v) || v < 0 || v > 127) {
      why = "restart takes an order position, 0 to 127";
    } else {
      song.restart = static_cast<uint8_t>(v);
    }
  } else if (key == "order") {
    // Numbers are appended, so the order list may be spread over several lines. A number out of
    // range is still pushed, but `why` then ends the loop and the caller rejects the song.
    for (int v; why.empty() && fields >> v;) {
      if (v < 0 || v > 63) why = "pattern numbers run from 0 to 63";
      song.orders.push_back(static_cast<uint8_t>(v));
    }
    // Reading stops either at the end of the line or at something that is no number; only the
    // first sets eof, so "0 1 x" is an error.
    if (why.empty() && !fields.eof()) why = "an order list holds pattern numbers";
  } else {
    why = "unknown line '" + key + "' (title, restart or order)";
  }
  return why.empty();
}

}  // namespace

// Returns 0 for anything that is not a note from C-1 to B-3, which parse_cell takes as the error
// sign. Names must match exactly, capitals included. C#2 is index (2 - 1) * 12 + 1 = 13, period
// 404.
uint16_t note_period(const std::string& name) {
  static const char* const kNames[12] = {"C-", "C#", "D-", "D#", "E-", "F-",
                                         "F#", "G-", "G#", "A-", "A#", "B-"};
  if (name.size() != 3 || name[2] < '1' || name[2] > '3') return 0;
  for (int i = 0; i < 12; ++i) {
    if (name.compare(0, 2, kNames[i]) == 0) return kPeriods[(name[2] - '1') * 12 + i];
  }
  return 0;
}

bool read_song(const std::string& dir, Song& song, std::string& error) {
  const std::string path = dir + "/song.txt";
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  song = {};
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string s = strip(line);
    if (s.empty()) continue;
    std::string why;
    if (!read_song_line(s, song, why)) {
      error = path + ":" + std::to_string(number) + ": " + why;
      return false;
    }
  }
  // max_element below needs a non-empty list, as its result is dereferenced.
  if (song.orders.empty() || song.orders.size() > 128) {
    error = path + ": the order list needs 1 to 128 entries";
    return false;
  }
  // Every number up to the highest needs a file, even one the list never plays: orders 0 and 2
  // also require pattern_01.txt.
  const int count = 1 + *std::max_element(song.orders.begin(), song.orders.end());
  song.patterns.resize(static_cast<size_t>(count));
  for (int p = 0; p < count; ++p) {
    char name[32];
    std::snprintf(name, sizeof name, "/pattern_%02d.txt", p);
    if (!read_pattern(dir + name, song.patterns[static_cast<size_t>(p)], error)) return false;
  }
  return true;
}

}  // namespace module_tool
