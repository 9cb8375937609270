#pragma once
// Builds small modules for the player's tests: headers, order table, patterns and sample data
// laid out as the loader reads them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace music_test {

struct TestSample {
  std::vector<uint8_t> data;  // 2 x length_words bytes are written to the image
  uint16_t length_words = 0;
  uint8_t finetune = 0;
  uint8_t volume = 64;
  uint16_t loop_start = 0;   // header units (words, or bytes in the 15-sample layout)
  uint16_t loop_length = 1;  // header units
};

struct TestCell {
  uint8_t sample = 0;
  uint16_t period = 0;
  uint8_t effect = 0;
  uint8_t param = 0;
};

class ModuleBuilder {
 public:
  // `signature` of 4 characters, or empty for the 15-sample layout.
  explicit ModuleBuilder(std::string signature = "M.K.", int channels = 4);

  // Sample numbers from 1; returns the number given.
  int add_sample(const TestSample& sample);
  // A sample of `words` words whose bytes are start, start + 1, ... (mod 256).
  int add_ramp_sample(uint16_t words, uint8_t start, uint8_t volume = 64, uint16_t loop_start = 0,
                      uint16_t loop_length = 1, uint8_t finetune = 0);
  void set_song(std::vector<uint8_t> order, uint8_t song_length, uint8_t restart = 0);
  // Order-table entries past the song length.
  void set_order_entry(int position, uint8_t pattern) { order_[position] = pattern; }
  void set_cell(int pattern, int row, int channel, const TestCell& cell);

  std::vector<uint8_t> build() const;

 private:
  std::string signature_;
  int channels_;
  std::vector<TestSample> samples_;
  std::array<uint8_t, 128> order_{};
  uint8_t song_length_ = 1;
  uint8_t restart_ = 0;
  std::vector<std::vector<TestCell>> patterns_;  // [pattern][row * channels + channel]
};

}  // namespace music_test
