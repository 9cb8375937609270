// The machine's 8 x 8 font (int 10h AX=1130h, selectors 3 and 4): codes 0-255.
#include "pc/font_art.h"
#include "pc/video_bios.h"

namespace pc {

namespace {
using font_art::Composed;
using font_art::Glyph;

constexpr Glyph kGlyphs[] = {
    {'A',
     "..##...."
     ".####..."
     "##..##.."
     "##..##.."
     "######.."
     "##..##.."
     "##..##.."
     "........"},
};

constexpr Composed kComposed[] = {
    {0x8E, 'A', "##..##..", 0},
};

constexpr font_art::Table<8> kTable = font_art::build<8>(kGlyphs, kComposed);
}  // namespace

const uint8_t kFont8x8[256 * 8] = {RETRACE_FONT_2048(kTable)};

}  // namespace pc
