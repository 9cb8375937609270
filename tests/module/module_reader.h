/*
 * Decodes sample headers and pattern cells from a raw module image. Offsets come straight from the
 * arguments, so sample numbers start at 1, while patterns, rows and channels start at 0.
 */
#pragma once
// Reads the fields of a 31-sample module image as the tests need them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace module_test {

struct SampleHeader {
  size_t length = 0;  // bytes
  uint8_t finetune = 0;
  uint8_t volume = 0;
  size_t loop_start = 0;   // bytes
  size_t loop_length = 0;  // bytes
};

struct NoteCell {
  uint8_t sample = 0;
  uint16_t period = 0;
  uint8_t effect = 0;
  uint8_t param = 0;
};

inline unsigned word_at(const uint8_t* image, size_t at) {
  // Words are stored high byte first.
  return (image[at] << 8) | image[at + 1];
}

inline SampleHeader sample_header(const uint8_t* image, int number) {
  const size_t h = 20 + 30 * static_cast<size_t>(number - 1);
  // Lengths and loop points are stored in words, hence the doubling.
  return {2u * word_at(image, h + 22), image[h + 24], image[h + 25], 2u * word_at(image, h + 26),
          2u * word_at(image, h + 28)};
}

inline NoteCell note_cell(const uint8_t* image, int pattern, int row, int channel) {
  const uint8_t* c = image + 1084 + pattern * 1024 + row * 16 + channel * 4;
  // The sample number is split over two bytes: 01 AC 1C 20 is sample 1, period 428, effect 0xC,
  // parameter 0x20.
  return {static_cast<uint8_t>((c[0] & 0xF0) | (c[2] >> 4)),
          static_cast<uint16_t>(((c[0] & 0x0F) << 8) | c[1]), static_cast<uint8_t>(c[2] & 0x0F),
          c[3]};
}

}  // namespace module_test
