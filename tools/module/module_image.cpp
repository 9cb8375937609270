/*
 * Checks the instruments against the limits of their headers, then fills one buffer sized in
 * advance: headers and order table go to fixed offsets, patterns and sample data follow through a
 * running index. The checks come first, so a rejected instrument leaves `image` untouched.
 */
#include "tools/module/module_image.h"

namespace module_tool {
namespace {

void put16(std::vector<uint8_t>& out, size_t at, unsigned v) {
  out[at] = static_cast<uint8_t>(v >> 8);  // big-endian, as the format has it
  out[at + 1] = static_cast<uint8_t>(v);
}

void put_text(std::vector<uint8_t>& out, size_t at, const std::string& text, size_t width) {
  for (size_t i = 0; i < width && i < text.size(); ++i) out[at + i] = static_cast<uint8_t>(text[i]);
}

}  // namespace

bool build_module(const Song& song, const std::vector<Instrument>& instruments,
                  std::vector<uint8_t>& image, std::string& error) {
  if (instruments.size() > 31) {
    error = "at most 31 samples";
    return false;
  }
  size_t sample_bytes = 0;
  for (const Instrument& in : instruments) {
    const size_t end = 2u * (in.loop_start + in.loop_length);
    // Length is stored as 16 bits of words, hence 65535 * 2 = 131070 bytes. A one-shot sample
    // skips the loop check, so even an empty one passes.
    if (in.data.size() % 2 != 0 || in.data.size() > 131070 || in.name.size() > 22 ||
        in.volume > 64 || (in.loop_length > 1 && end > in.data.size())) {
      error = "sample '" + in.name + "' does not fit its header";
      return false;
    }
    sample_bytes += in.data.size();
  }
  const size_t pattern_bytes = song.patterns.size() * kRows * kChannels * 4;
  // The zero fill also pads short names and blanks the unused headers.
  image.assign(1084 + pattern_bytes + sample_bytes, 0);

  put_text(image, 0, song.title, 20);
  for (size_t i = 0; i < instruments.size(); ++i) {
    const Instrument& in = instruments[i];
    const size_t h = 20 + 30 * i;
    put_text(image, h, in.name, 22);
    put16(image, h + 22, static_cast<unsigned>(in.data.size() / 2));
    image[h + 24] = 0;  // finetune
    image[h + 25] = in.volume;
    put16(image, h + 26, in.loop_start);
    put16(image, h + 28, in.loop_length);
  }
  for (size_t i = instruments.size(); i < 31; ++i) put16(image, 20 + 30 * i + 28, 1);

  image[950] = static_cast<uint8_t>(song.orders.size());
  image[951] = song.restart;
  // read_song accepts at most 128 orders, so the table ends at byte 1079, just before the tag.
  for (size_t i = 0; i < song.orders.size(); ++i) image[952 + i] = song.orders[i];
  put_text(image, 1080, "M.K.", 4);

  size_t at = 1084;
  for (const Pattern& pattern : song.patterns) {
    for (const Row& row : pattern) {
      for (const Cell& c : row) {
        // The sample number is split over two bytes: sample 12h, period 428 (1ACh), effect Ch,
        // parameter 40h give 11 AC 2C 40.
        image[at++] = static_cast<uint8_t>((c.sample & 0xF0) | (c.period >> 8));
        image[at++] = static_cast<uint8_t>(c.period);
        image[at++] = static_cast<uint8_t>(((c.sample & 0x0F) << 4) | c.effect);
        image[at++] = c.param;
      }
    }
  }
  for (const Instrument& in : instruments) {
    for (int8_t b : in.data) image[at++] = static_cast<uint8_t>(b);
  }
  return true;
}

}  // namespace module_tool
