// The machine's 8 x 16 text font, loaded into plane 2 by the text mode set.
#include "pc/font_art.h"
#include "pc/video_bios.h"

namespace pc {

namespace {
using font_art::Composed;
using font_art::Glyph;

constexpr Glyph kGlyphs[] = {
    {'A',
     "........"
     "........"
     "...##..."
     "..####.."
     ".##..##."
     "##....##"
     "##....##"
     "########"
     "##....##"
     "##....##"
     "##....##"
     "##....##"
     "........"
     "........"
     "........"
     "........"},
};

constexpr Composed kComposed[] = {
    {0x8E, 'A', ".##..##.", 0},
};

constexpr font_art::Table<16> kTable = font_art::build<16>(kGlyphs, kComposed);
}  // namespace

const uint8_t kFont8x16[256 * 16] = {RETRACE_FONT_4096(kTable)};

}  // namespace pc
