// Builds the placeholder module: "M.K.", four channels, four samples made from simple waves
// (a sine lead, a saw bass, a swept-sine kick and a noise hat), two patterns in A minor at
// 125 beats a minute. Writes the embedded C++ source and the module as music.mod.
//
//   make_test_module <output.cpp> <music.mod>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "music/period_tables.h"

namespace {

constexpr int kChannels = 4;
constexpr double kPi = 3.14159265358979323846;

struct Sample {
  std::string name;
  std::vector<int8_t> data;  // an even number of bytes
  uint8_t volume = 64;
  uint16_t loop_start_words = 0;
  uint16_t loop_length_words = 1;  // 1 word: no loop
};

struct Cell {
  uint8_t sample = 0;
  uint16_t period = 0;
  uint8_t effect = 0;
  uint8_t param = 0;
};

using Pattern = std::vector<std::array<Cell, kChannels>>;  // 64 rows

// Note names on the finetune-0 row: octave 1 starts at note 0 (C-1, period 856).
uint16_t note(const char* name, int octave) {
  static const char* names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  for (int i = 0; i < 12; ++i) {
    if (std::string(names[i]) == name) return show::PERIOD_TABLE[0][(octave - 1) * 12 + i];
  }
  return 0;
}

Sample sine_lead() {
  Sample s{"sine lead", {}, 48, 0, 16};
  for (int i = 0; i < 32; ++i) {
    s.data.push_back(static_cast<int8_t>(std::lround(100 * std::sin(2 * kPi * i / 32))));
  }
  return s;
}

Sample saw_bass() {
  Sample s{"saw bass", {}, 40, 0, 32};
  for (int i = 0; i < 64; ++i) s.data.push_back(static_cast<int8_t>(90 - i * 180 / 63));
  return s;
}

// A sine falling from about 150 Hz to 50 Hz played at C-2 (8363 bytes a second), fading to 0.
Sample kick() {
  Sample s{"kick", {}, 64, 0, 1};
  const int n = 2400;
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / n;
    phase += 2 * kPi * (50 + 100 * (1 - t) * (1 - t)) / 8363.0;
    s.data.push_back(static_cast<int8_t>(std::lround(120 * (1 - t) * (1 - t) * std::sin(phase))));
  }
  s.data.back() = 0;
  return s;
}

Sample hat() {
  Sample s{"hat", {}, 32, 0, 1};
  uint32_t seed = 12345;
  const int n = 600;
  for (int i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    const double envelope = std::exp(-6.0 * i / n);
    s.data.push_back(static_cast<int8_t>(std::lround(((seed >> 16) % 200 - 100) * envelope)));
  }
  s.data.back() = 0;
  return s;
}

// Bass on channel 0, lead on 1, kick on 2, hat on 3; four bars of four beats, one beat 4 rows.
Pattern make_pattern(const std::array<const char*, 4>& bass_roots, int variant) {
  Pattern p(64);
  for (int bar = 0; bar < 4; ++bar) {
    for (int beat = 0; beat < 4; ++beat) {
      const int row = bar * 16 + beat * 4;
      p[row][0] = {2, note(bass_roots[bar], 1), 0, 0};
      p[row + 2][0] = {2, note(bass_roots[bar], 2), 0xC, 0x20};
      if (beat % 2 == 0) p[row][2] = {3, note("C", 2), 0, 0};
      p[row + 2][3] = {4, note("C", 3), 0, 0};
    }
  }
  // The lead: A minor phrases with a held note under vibrato and a fade.
  const char* phrase[2][8] = {{"A", "C", "E", "D", "C", "B", "A", "E"},
                              {"F", "A", "C", "B", "G", "B", "D", "E"}};
  const int octave[2][8] = {{2, 3, 3, 3, 3, 2, 2, 2}, {2, 2, 3, 2, 2, 2, 3, 3}};
  for (int i = 0; i < 8; ++i) {
    const int row = i * 8;
    p[row][1] = {1, note(phrase[variant][i], octave[variant][i]), 0, 0};
    p[row + 4][1] = {0, 0, 4, 0x34};
    p[row + 6][1] = {0, 0, 0xA, 0x04};
  }
  return p;
}

void put16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = static_cast<uint8_t>(v >> 8);
  out[at + 1] = static_cast<uint8_t>(v);
}

std::vector<uint8_t> build_module() {
  const std::vector<Sample> samples{sine_lead(), saw_bass(), kick(), hat()};
  const std::vector<Pattern> patterns{make_pattern({"A", "A", "F", "G"}, 0),
                                      make_pattern({"F", "G", "E", "A"}, 1)};
  const std::vector<uint8_t> order{0, 1, 0, 1};

  std::vector<uint8_t> out(1084, 0);
  const std::string title = "retrace placeholder";
  for (size_t i = 0; i < title.size(); ++i) out[i] = static_cast<uint8_t>(title[i]);
  for (size_t n = 0; n < 31; ++n) {
    const size_t h = 20 + n * 30;
    put16(out, h + 28, 1);  // unused headers: no loop
    if (n >= samples.size()) continue;
    const Sample& s = samples[n];
    for (size_t i = 0; i < s.name.size() && i < 22; ++i)
      out[h + i] = static_cast<uint8_t>(s.name[i]);
    put16(out, h + 22, static_cast<uint16_t>(s.data.size() / 2));
    out[h + 25] = s.volume;
    put16(out, h + 26, s.loop_start_words);
    put16(out, h + 28, s.loop_length_words);
  }
  out[950] = static_cast<uint8_t>(order.size());
  out[951] = 0;
  for (size_t i = 0; i < order.size(); ++i) out[952 + i] = order[i];
  out[1080] = 'M', out[1081] = '.', out[1082] = 'K', out[1083] = '.';
  for (const Pattern& p : patterns) {
    for (const auto& row : p) {
      for (const Cell& c : row) {
        out.push_back(static_cast<uint8_t>((c.sample & 0xF0) | (c.period >> 8)));
        out.push_back(static_cast<uint8_t>(c.period));
        out.push_back(static_cast<uint8_t>((c.sample << 4) | c.effect));
        out.push_back(c.param);
      }
    }
  }
  for (const Sample& s : samples) {
    for (int8_t b : s.data) out.push_back(static_cast<uint8_t>(b));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_test_module <output.cpp> <music.mod>\n");
    return 2;
  }
  const std::vector<uint8_t> image = build_module();
  std::ofstream cpp(argv[1]);
  cpp << "// Generated by tools/test_module: the placeholder module.\n"
      << "#include \"assets/module.h\"\n\nnamespace show {\n\n"
      << "static_assert(MODULE_IMAGE_BYTES == " << image.size()
      << ", \"assets/module.h must declare the generated size\");\n\n"
      << "const std::array<uint8_t, MODULE_IMAGE_BYTES> ModuleImage{\n";
  for (size_t i = 0; i < image.size(); ++i) {
    cpp << static_cast<int>(image[i]) << (i + 1 < image.size() ? "," : "")
        << ((i % 24 == 23) ? "\n" : "");
  }
  cpp << "};\n\n}  // namespace show\n";
  std::ofstream mod(argv[2], std::ios::binary);
  mod.write(reinterpret_cast<const char*>(image.data()),
            static_cast<std::streamsize>(image.size()));
  if (!cpp || !mod) {
    std::fprintf(stderr, "make_test_module: cannot write %s or %s\n", argv[1], argv[2]);
    return 1;
  }
  return 0;
}
