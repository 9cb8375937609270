// The machine's 8 x 8 font, returned by int 10h AX=1130h (selectors 3 and 4 for codes 0-127
// and 128-255).
#include "pc/font_art_8x8.h"
#include "pc/video_bios.h"

namespace pc {

const uint8_t kFont8x8[256 * 8] = {RETRACE_FONT_2048(font_art::kTable8x8)};

}  // namespace pc
