// The band wipes: what each step stores, where, and one frame per step.
#include <gtest/gtest.h>

#include "modex/modex.h"
#include "platform/platform.h"
#include "show/band_wipe.h"
#include "tests/support/fresh_machine.h"

namespace {

TEST(BandWipe, ClearsBothPagesFromTheTopOneBandAFrame) {
  testing_support::FreshMachine fresh;
  ASSERT_EQ(show::modex_set_mode(show::MODEX_320X240), show::MODEX_SUCCESS);
  platform::set_map_mask(0x0F);
  platform::video_fill32(0, 0x11111111, 16384);
  const uint64_t frames_before = fresh.machine().frame_count();
  show::band_wipe(60);
  EXPECT_EQ(fresh.machine().frame_count() - frames_before, 60u);
  const pc::Vga& vga = fresh.machine().vga();
  for (int plane = 0; plane < 4; ++plane) {
    EXPECT_EQ(vga.plane_byte(plane, 0), 0);
    EXPECT_EQ(vga.plane_byte(plane, 19199), 0);  // last byte of page 0
    EXPECT_EQ(vga.plane_byte(plane, 0x7D00), 0);
    EXPECT_EQ(vga.plane_byte(plane, 0xC7FF), 0);     // the last store of 60 steps
    EXPECT_EQ(vga.plane_byte(plane, 0xC800), 0x11);  // nothing beyond it
    EXPECT_EQ(vga.plane_byte(plane, 19200), 0x11);   // between the two pages: untouched
    EXPECT_EQ(vga.plane_byte(plane, 0x7CFF), 0x11);
  }
}

TEST(BandWipe, FillWipeSetsFourRowsAFrameToPixelValue15) {
  testing_support::FreshMachine fresh;
  platform::set_video_mode(0x12);
  const uint64_t frames_before = fresh.machine().frame_count();
  show::band_fill_wipe(119);
  EXPECT_EQ(fresh.machine().frame_count() - frames_before, 119u);
  const pc::Vga& vga = fresh.machine().vga();
  for (int plane = 0; plane < 4; ++plane) {
    EXPECT_EQ(vga.plane_byte(plane, 0), 0xFF);
    EXPECT_EQ(vga.plane_byte(plane, 475 * 80 + 79), 0xFF);
    EXPECT_EQ(vga.plane_byte(plane, 476 * 80), 0x00);  // rows 476 to 479 stay as they were
  }
}

}  // namespace
