// PNG files: what is written reads back as the same pixels and palette, and every failure is
// one line naming the file and the real cause, with no cut-short picture left behind.
#include "png/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>

#include "png/dac_palette.h"
#include "tests/support/small_disk.h"

namespace {

namespace fs = std::filesystem;

// The process id in the folder's name keeps test processes that run at the same time out of each
// other's files.
std::string temp_file(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("retrace-png-" + std::to_string(getpid()));
  fs::create_directories(dir);
  return (dir / name).string();
}

struct ReadBack {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // RGB, or indices for an indexed file
  std::vector<png_color> palette;
  bool indexed = false;
};

// libpng reports a fatal error by longjmp, not by a return value, and with the null handlers given
// here it jumps back to the setjmp below. Both pointers are set before setjmp and left unchanged
// after it, so the error path can still free them. On false, r may be half filled.
bool decode(FILE* f, ReadBack& r) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  r.width = static_cast<int>(png_get_image_width(png, info));
  r.height = static_cast<int>(png_get_image_height(png, info));
  r.indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
  if (r.indexed) {
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    r.palette.assign(colours, colours + count);
  }
  // No transformations are requested, so rows arrive as stored: 37 RGB pixels of 8 bits take 111
  // bytes. Rows sit back to back without padding, which lets the tests compare the whole vector
  // with the buffer they wrote.
  const size_t row = png_get_rowbytes(png, info);
  r.pixels.resize(row * static_cast<size_t>(r.height));
  for (int y = 0; y < r.height; ++y) png_read_row(png, r.pixels.data() + row * y, nullptr);
  // Reading on to the end chunk makes a file that stops after its last row count as a failure.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// A failure to open or decode gives an empty ReadBack of size 0 by 0, so the caller's checks fail
// instead of comparing half-read data.
ReadBack read_png(const std::string& path) {
  ReadBack r;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file || !decode(file.get(), r)) return {};
  return r;
}

// The seed is fixed and the standard defines mt19937's sequence, so every run tests the same
// bytes.
std::vector<uint8_t> noise(size_t bytes) {
  std::mt19937 random(7);
  std::vector<uint8_t> v(bytes);
  for (uint8_t& b : v) b = static_cast<uint8_t>(random());
  return v;
}

TEST(PngWriter, RgbPicturesReadBackAsWritten) {
  const std::string path = temp_file("rgb.png");
  const std::vector<uint8_t> rgb = noise(37 * 11 * 3);
  for (auto compression : {png::Compression::Smallest, png::Compression::Fast}) {
    std::string error;
    ASSERT_TRUE(png::write_rgb(path, 37, 11, rgb.data(), error, compression)) << error;
    const ReadBack r = read_png(path);
    EXPECT_FALSE(r.indexed);
    EXPECT_EQ(r.width, 37);
    EXPECT_EQ(r.height, 11);
    EXPECT_EQ(r.pixels, rgb);
  }
}

TEST(PngWriter, IndexedPicturesKeepTheirPaletteAndIndices) {
  const std::string path = temp_file("indexed.png");
  std::vector<uint8_t> indices = noise(20 * 9);
  // Brings the random bytes down to 0, 1 or 2, the valid indices of a three-colour palette.
  for (uint8_t& i : indices) i %= 3;
  // 6-bit DAC values as the screen shows them: the six bits repeated into the low two.
  const uint8_t dac[9] = {0, 0, 0, 52, 63, 1, 32, 16, 63};
  std::string error;
  ASSERT_TRUE(png::write_indexed(path, 20, 9, indices.data(), png::dac_palette(dac, 3), error))
      << error;
  const ReadBack r = read_png(path);
  ASSERT_TRUE(r.indexed);
  EXPECT_EQ(r.pixels, indices);
  ASSERT_EQ(r.palette.size(), 3u);
  // Each value v becomes (v << 2) | (v >> 4): 52 gives 208 + 3 = 211, 32 gives 128 + 2 = 130, and
  // 1 gives 4.
  const uint8_t expected[9] = {0, 0, 0, 211, 255, 4, 130, 65, 255};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r.palette[i].red, expected[3 * i]) << i;
    EXPECT_EQ(r.palette[i].green, expected[3 * i + 1]) << i;
    EXPECT_EQ(r.palette[i].blue, expected[3 * i + 2]) << i;
  }
}

TEST(PngWriter, FailuresNameTheFileAndTheCause) {
  const std::string folder = temp_file("a-folder");
  fs::create_directories(folder);
  struct Case {
    std::string path;
    std::string cause;
  };
  // Three points of failure: /dev/full opens but refuses the data, the second path has no folder
  // to hold the file, and the last is itself a folder.
  const std::vector<Case> cases = {
      {"/dev/full", "No space left on device"},
      {"/nonexistent-folder/x.png", "No such file or directory"},
      {folder, "Is a directory"},
  };
  const std::vector<uint8_t> rgb = noise(16 * 16 * 3);
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(png::write_rgb(c.path, 16, 16, rgb.data(), error)) << c.path;
    EXPECT_NE(error.find(c.path), std::string::npos) << error;
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    EXPECT_EQ(error.find("libpng"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  struct stat st {};
  EXPECT_EQ(::stat("/dev/full", &st), 0) << "a failed write must never remove a device";
}

TEST(PngWriter, BadPicturesAreRefusedWithTheirReason) {
  const std::string path = temp_file("bad.png");
  const uint8_t pixel[3] = {};
  std::string error;
  EXPECT_FALSE(png::write_rgb(path, 0, 5, pixel, error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  // An 8-bit index reaches 256 colours, so 257 is the smallest palette that is too large.
  EXPECT_FALSE(png::write_indexed(path, 1, 1, pixel, std::vector<png::Colour>(257), error));
  EXPECT_NE(error.find("palette"), std::string::npos) << error;
}

TEST(PngWriter, AFullDiskLeavesNoCutShortPicture) {
  // The disk has 20480 bytes and the raw picture 30000, so the write runs out of room partway.
  testing_support::SmallDisk disk(20 * 1024);
  if (!disk.available()) GTEST_SKIP() << disk.reason();
  // Noise does not compress: this picture needs far more than the disk holds.
  const std::vector<uint8_t> rgb = noise(100 * 100 * 3);
  const std::string path = disk.path() + "/frame.png";
  std::string error;
  EXPECT_FALSE(png::write_rgb(path, 100, 100, rgb.data(), error));
  EXPECT_EQ(error, "cannot write " + path + ": No space left on device");
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
