// The CRTC settings of the eight unchained modes.
#include "modex/modex.h"

namespace show {

const CrtcRegister CRTC_H320[] = {{0x00, 0x5F}, {0x01, 0x4F}, {0x02, 0x50}, {0x03, 0x82},
                                  {0x04, 0x54}, {0x05, 0x80}, {0, 0}};
const CrtcRegister CRTC_H360[] = {{0x00, 0x6B}, {0x01, 0x59}, {0x02, 0x5A}, {0x03, 0x8E},
                                  {0x04, 0x5E}, {0x05, 0x8A}, {0, 0}};
// Register 11h sets bit 7 again, protecting registers 0 to 7 once they are written.
const CrtcRegister CRTC_V400[] = {{0x06, 0xBF}, {0x07, 0x1F}, {0x10, 0x9C}, {0x11, 0x8E},
                                  {0x12, 0x8F}, {0x15, 0x96}, {0x16, 0xB9}, {0, 0}};
const CrtcRegister CRTC_V480[] = {{0x06, 0x0D}, {0x07, 0x3E}, {0x10, 0xEA}, {0x11, 0x8C},
                                  {0x12, 0xDF}, {0x15, 0xE7}, {0x16, 0x06}, {0, 0}};
const CrtcRegister CRTC_DOUBLE_SCAN[] = {{0x09, 0x41}, {0x14, 0x00}, {0x17, 0xE3}, {0, 0}};
const CrtcRegister CRTC_SINGLE_SCAN[] = {{0x09, 0x40}, {0x14, 0x00}, {0x17, 0xE3}, {0, 0}};

// Misc output 63h/E3h select the 25 MHz dot clock, 67h/E7h the 28 MHz one; bits 7-6 give the
// sync polarities of 400 or 480 lines.
const std::array<ModeXMode, MODEX_MODE_COUNT> MODEX_MODE_TABLE = {{
    {0x63, 4, 320, 200, 1302, 816, {CRTC_H320, CRTC_V400, CRTC_DOUBLE_SCAN, nullptr}},
    {0x63, 2, 320, 400, 648, 816, {CRTC_H320, CRTC_V400, CRTC_SINGLE_SCAN, nullptr}},
    {0x67, 3, 360, 200, 1302, 728, {CRTC_H360, CRTC_V400, CRTC_DOUBLE_SCAN, nullptr}},
    {0x67, 1, 360, 400, 648, 816, {CRTC_H360, CRTC_V400, CRTC_SINGLE_SCAN, nullptr}},
    {0xE3, 3, 320, 240, 1088, 818, {CRTC_H320, CRTC_V480, CRTC_DOUBLE_SCAN, nullptr}},
    {0xE3, 1, 320, 480, 540, 818, {CRTC_H320, CRTC_V480, CRTC_SINGLE_SCAN, nullptr}},
    {0xE7, 3, 360, 240, 1092, 728, {CRTC_H360, CRTC_V480, CRTC_DOUBLE_SCAN, nullptr}},
    {0xE7, 1, 360, 480, 544, 728, {CRTC_H360, CRTC_V480, CRTC_SINGLE_SCAN, nullptr}},
}};

}  // namespace show
