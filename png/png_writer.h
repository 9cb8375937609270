#pragma once
// PNG files through libpng: 8-bit RGB pictures and 8-bit indexed pictures with their palette.
//
// The picture is encoded in memory and then written with write(2), so a failure names its
// real cause ("No space left on device"). A file that could not be written whole is removed:
// a PNG without its end would look like a picture and is none.

#include <cstdint>
#include <string>
#include <vector>

namespace png {

struct Colour {
  uint8_t r, g, b;
};

enum class Compression {
  Smallest,  // zlib's default level: the exported assets
  Fast,      // frames dumped while a run goes on
};

// width x height pixels of R, G, B, top row first. False, with one line in `error` naming
// `path` and the cause, when the file cannot be written.
[[nodiscard]] bool write_rgb(const std::string& path, int width, int height, const uint8_t* rgb,
                             std::string& error, Compression compression = Compression::Smallest);

// width x height palette indices, top row first, with up to 256 palette colours. Same errors.
[[nodiscard]] bool write_indexed(const std::string& path, int width, int height,
                                 const uint8_t* indices, const std::vector<Colour>& palette,
                                 std::string& error);

}  // namespace png
