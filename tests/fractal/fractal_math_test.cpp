// The fractal scene's arithmetic and tables: escape counts, coordinate tables and palette.
#include <gtest/gtest.h>

#include "assets/fractal.h"
#include "scenes/fractal/fractal_scene.h"

namespace {

using show::escape_count;

// Coordinates are in units of 1/256, so -255 lies just above -1 and 192 is 0.75. Columns advance
// by about 1.4: column 160 is -255 + 160 * 1.4 = -31.
TEST(FractalTables, BackdropColumnsRunFromMinusOneToThreeQuarters) {
  show::build_backdrop_tables();
  const std::vector<int16_t> first(show::BACKDROP_RE.begin(), show::BACKDROP_RE.begin() + 3);
  const std::vector<int16_t> last(show::BACKDROP_RE.end() - 3, show::BACKDROP_RE.end());
  EXPECT_EQ(first, (std::vector<int16_t>{-255, -254, -252}));
  EXPECT_EQ(last, (std::vector<int16_t>{189, 190, 192}));
  EXPECT_EQ(show::BACKDROP_RE[160], -31);
  EXPECT_EQ(show::BACKDROP_RE[256], 103);
}

// The expected values fit 224 - y * 448 / 240 rounded down, so the two ends are not exact mirrors:
// row 239 comes to -222.13 and is stored as -223.
TEST(FractalTables, BackdropRowsRunFromTopToBottom) {
  show::build_backdrop_tables();
  const std::vector<int16_t> first(show::BACKDROP_IM.begin(), show::BACKDROP_IM.begin() + 3);
  const std::vector<int16_t> last(show::BACKDROP_IM.end() - 3, show::BACKDROP_IM.end());
  EXPECT_EQ(first, (std::vector<int16_t>{224, 222, 220}));
  EXPECT_EQ(last, (std::vector<int16_t>{-219, -221, -223}));
  EXPECT_EQ(show::BACKDROP_IM[120], 0);
}

// Entry 64 is 0 and entry 127 is -504, so 512 has no negative partner. The point mirror of
// coordinate z is therefore 8 - z, not -z.
TEST(FractalTables, JuliaStartStepsDownByEight) {
  show::build_julia_start();
  for (int i = 0; i < show::JULIA_SIZE; ++i) {
    EXPECT_EQ(show::JULIA_START[i], 512 - 8 * i) << "entry " << i;
  }
}

// The expected count is 33 minus the step that escapes, so 3 steps give 30 and 7 give 26; 0 means
// no escape was found. The backdrop cases start at z0 = 0 and vary c, the Julia cases vary z0.
struct EscapeCase {
  const char* name;
  int16_t zx, zy, c_re, c_im;
  int expected;
};

TEST(EscapeCount, KnownPoints) {
  const EscapeCase cases[] = {
      {"backdrop (0, 0): escapes after 3 steps", 0, 0, -255, 224, 30},
      {"backdrop (160, 120): inside the set", 0, 0, -31, 0, 0},
      {"backdrop (256, 120): escapes after 7 steps", 0, 0, 103, 0, 26},
      {"Julia corner z0 = 2 + 2i: escapes after one step", 512, 512, 70, -5, 32},
      {"Julia z0 = 1: escapes after 3 steps", 256, 0, 70, -5, 30},
      {"the origin of the cardioid's centre never escapes", 0, 0, 0, 0, 0},
  };
  for (const EscapeCase& c : cases) {
    EXPECT_EQ(escape_count(c.zx, c.zy, c.c_re, c.c_im), c.expected) << c.name;
  }
}

// With c = -2 the point z = 2 maps to itself, so a strict comparison with 4.0 would never let it
// out and the count would be 0 instead of 32.
TEST(EscapeCount, StartingPointIsNotTested) {
  // z0 = 2 + 2i lies far outside, but only z1 = 8i is tested: escape after one step.
  EXPECT_EQ(escape_count(512, 512, 0, 0), 32);
  // z0 = 2 with c = -2 is a fixed point with |z|^2 = 4.0 exactly: the limit counts as escaped.
  EXPECT_EQ(escape_count(512, 0, -512, 0), 32);
  // z0 = 0 with c = 0.5: 0.5, 0.75, 1.06, 1.62, 3.13; |z5|^2 reaches 4.0 at step 5.
  EXPECT_EQ(escape_count(0, 0, 128, 0), 28);
}

TEST(FractalPalette, RampsAndFixedEntries) {
  auto entry = [](int n) {
    const auto at = static_cast<size_t>(n * 3);
    return std::array<int, 3>{show::FRACTAL_PALETTE[at], show::FRACTAL_PALETTE[at + 1],
                              show::FRACTAL_PALETTE[at + 2]};
  };
  using Rgb = std::array<int, 3>;
  // Julia pixels use the escape count as their colour, backdrop pixels 64 plus the count. The
  // ramps run in opposite directions: a one-step escape is white at entry 32 but dark red at 64 +
  // 32 = 96.
  EXPECT_EQ(entry(0), (Rgb{0, 0, 0}));
  EXPECT_EQ(entry(1), (Rgb{27, 0, 0}));
  EXPECT_EQ(entry(16), (Rgb{63, 46, 29}));
  EXPECT_EQ(entry(31), (Rgb{63, 62, 60}));
  EXPECT_EQ(entry(32), (Rgb{63, 63, 63}));
  EXPECT_EQ(entry(64), (Rgb{63, 63, 63}));
  EXPECT_EQ(entry(83), (Rgb{56, 35, 21}));
  EXPECT_EQ(entry(96), (Rgb{27, 0, 0}));
  for (int n = 248; n < 252; ++n) EXPECT_EQ(entry(n), (Rgb{62, 62, 62})) << n;
  for (int n = 252; n < 256; ++n) EXPECT_EQ(entry(n), (Rgb{63, 63, 63})) << n;
  for (int n : {33, 48, 63, 97, 150, 247}) EXPECT_EQ(entry(n), (Rgb{0, 0, 0})) << n;
}

}  // namespace
