/*
 * Collects samples, an order table and pattern cells, and turns them into one module image with
 * big-endian 16-bit fields. The setters only fill members; nothing is encoded until build(), which
 * leaves the builder unchanged. An empty signature selects the shorter header with 15 sample
 * slots. Patterns and then sample bytes are appended behind the fixed-size header.
 */
#include "tests/music/module_builder.h"

#include <algorithm>

namespace music_test {

ModuleBuilder::ModuleBuilder(std::string signature, int channels)
    : signature_(std::move(signature)), channels_(channels) {}

int ModuleBuilder::add_sample(const TestSample& sample) {
  samples_.push_back(sample);
  return static_cast<int>(samples_.size());
}

int ModuleBuilder::add_ramp_sample(uint16_t words, uint8_t start, uint8_t volume,
                                   uint16_t loop_start, uint16_t loop_length, uint8_t finetune) {
  TestSample s;
  s.length_words = words;
  for (int i = 0; i < 2 * words; ++i) s.data.push_back(static_cast<uint8_t>(start + i));
  s.volume = volume;
  s.loop_start = loop_start;
  s.loop_length = loop_length;
  s.finetune = finetune;
  return add_sample(s);
}

void ModuleBuilder::set_song(std::vector<uint8_t> order, uint8_t song_length, uint8_t restart) {
  // Only the leading entries are replaced, so an entry set earlier beyond order.size() stays in
  // the table.
  std::copy(order.begin(), order.end(), order_.begin());
  song_length_ = song_length;
  restart_ = restart;
}

void ModuleBuilder::set_cell(int pattern, int row, int channel, const TestCell& cell) {
  // Growing to a higher pattern number also creates the skipped patterns, all with blank cells.
  if (patterns_.size() <= static_cast<size_t>(pattern)) {
    patterns_.resize(pattern + 1, std::vector<TestCell>(64 * channels_));
  }
  patterns_[pattern][row * channels_ + channel] = cell;
}

namespace {
void put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = static_cast<uint8_t>(v >> 8);
  out[at + 1] = static_cast<uint8_t>(v);
}
}  // namespace

std::vector<uint8_t> ModuleBuilder::build() const {
  const bool old_layout = signature_.empty();
  const size_t sample_slots = old_layout ? 15 : 31;
  // The sample headers start at byte 20 and take 30 bytes each: 20 + 15 * 30 = 470 and 20 + 31 *
  // 30 = 950.
  const size_t song_at = old_layout ? 470 : 950;
  std::vector<uint8_t> out(old_layout ? 600 : 1084, 0);
  for (size_t n = 0; n < samples_.size() && n < sample_slots; ++n) {
    const size_t h = 20 + n * 30;
    const TestSample& s = samples_[n];
    put16(out, h + 22, s.length_words);
    out[h + 24] = s.finetune;
    out[h + 25] = s.volume;
    put16(out, h + 26, s.loop_start);
    put16(out, h + 28, s.loop_length);
  }
  out[song_at] = song_length_;
  out[song_at + 1] = restart_;
  std::copy(order_.begin(), order_.end(), out.begin() + song_at + 2);
  if (!old_layout) std::copy(signature_.begin(), signature_.end(), out.begin() + 1080);

  // The maximum runs over all 128 entries, so a pattern named only past the song length is still
  // written.
  const int pattern_count = 1 + *std::max_element(order_.begin(), order_.end());
  for (int p = 0; p < pattern_count; ++p) {
    for (int i = 0; i < 64 * channels_; ++i) {
      TestCell c;
      if (static_cast<size_t>(p) < patterns_.size()) c = patterns_[p][i];
      // The sample number is split around the period: sample 12h with period 428 (1ACh) gives 11h,
      // ACh, then 20h combined with the effect.
      out.push_back(static_cast<uint8_t>((c.sample & 0xF0) | (c.period >> 8)));
      out.push_back(static_cast<uint8_t>(c.period));
      out.push_back(static_cast<uint8_t>((c.sample << 4) | c.effect));
      out.push_back(c.param);
    }
  }
  for (const TestSample& s : samples_) {
    // Short data is padded with zeros and surplus data is cut, so the image matches the header's
    // length.
    for (size_t i = 0; i < 2u * s.length_words; ++i)
      out.push_back(i < s.data.size() ? s.data[i] : 0);
  }
  return out;
}

}  // namespace music_test
