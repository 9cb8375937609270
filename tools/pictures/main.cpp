// Renders the show's three pictures, reduces them to their VGA palettes and writes the source
// that embeds them, with indexed PNG copies for ordinary viewers.
//
//   pictures <output .cpp> <export folder>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/pictures/output.h"
#include "tools/pictures/quantise.h"
#include "tools/pictures/scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

pictures::Indexed make(const char* name, pictures::Image (*render)(), int colours, double noise) {
  const auto start = Clock::now();
  const pictures::Indexed out = pictures::quantise(render(), colours, noise);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("pictures: %s, %d colours, %.1f s\n", name, out.colours_used, seconds);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pictures <output .cpp> <export folder>\n");
    return 2;
  }
  const std::string source = argv[1];
  const std::string exports = argv[2];

  const pictures::Indexed one = make("picture one", pictures::render_picture_one, 256, 0.6);
  const pictures::Indexed two = make("picture two", pictures::render_picture_two, 256, 0.6);
  // The final picture keeps to indices 0 to 60; its palette also gives entries 61 and 62.
  pictures::Indexed final = make("final picture", pictures::render_final_picture, 61, 1.2);
  for (int i = 61; i <= 62; ++i) {
    for (int c = 0; c < 3; ++c) final.palette[i * 3 + c] = final.palette[(i - 2) * 3 + c];
  }

  std::vector<pictures::NamedPicture> named;
  named.push_back({"PICTURE_ONE", "PALETTE_ONE", &one, false});
  named.push_back({"PICTURE_TWO", "PALETTE_TWO", &two, false});
  named.push_back({"FINAL_PICTURE", "FINAL_PALETTE", &final, true});
  const bool ok = pictures::write_png(exports + "/picture-one.png", one) &&
                  pictures::write_png(exports + "/picture-two.png", two) &&
                  pictures::write_png(exports + "/final-picture.png", final) &&
                  pictures::write_source(source, named);
  return ok ? 0 : 1;
}
