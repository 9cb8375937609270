// Setting the unchained modes: refusals, geometry, and the register writes in order.
#include <gtest/gtest.h>

#include "modex/modex.h"
#include "platform/platform.h"
#include "tests/support/fresh_machine.h"

namespace {

using show::modex_set_mode;
using show::modex_set_virtual_mode;
using show::modex_state;
using testing_support::RegisterWrite;

// Clears the global mode state but sets no mode, so each test makes its own first request and the
// recorder can see all of it.
class ModeX : public ::testing::Test {
 protected:
  void SetUp() override { modex_state = {}; }
  testing_support::FreshMachine fresh;
};

TEST_F(ModeX, RefusedRequestsChangeNothing) {
  ASSERT_EQ(modex_set_mode(show::MODEX_320X240), show::MODEX_SUCCESS);
  platform::set_map_mask(0x0F);
  // A marker byte in video memory. A refused request that still cleared the screen would wipe it
  // out.
  platform::video_write8(100, 0x5A);
  const show::ModeXState before = modex_state;
  struct Case {
    uint16_t mode, width, height, pages;
  };
  const Case refused[] = {
      {8, 320, 200, 1},   // no such mode
      {0, 320, 200, 0},   // no pages
      {0, 320, 200, 5},   // more pages than mode 0 holds
      {3, 360, 400, 2},   // more pages than mode 3 holds
      {0, 319, 200, 1},   // cut to 312, below the visible width
      {0, 320, 205, 4},   // 80 x 4 x 205 = 65600 bytes
      {0, 1304, 200, 1},  // above the widest
  };
  fresh.record();
  for (const Case& c : refused) {
    EXPECT_EQ(modex_set_virtual_mode(c.mode, c.width, c.height, c.pages), 0)
        << c.mode << " " << c.width << "x" << c.height << " " << c.pages;
  }
  EXPECT_EQ(modex_set_mode(8), 0);
  // An empty log means the arguments are checked before the first port write or BIOS call, so a
  // refusal leaves the display running as it was.
  EXPECT_TRUE(fresh.log().empty());
  EXPECT_EQ(modex_state.page_count, before.page_count);
  EXPECT_EQ(modex_state.page_offsets, before.page_offsets);
  EXPECT_EQ(modex_state.bytes_per_row, before.bytes_per_row);
  EXPECT_EQ(platform::video_read8(100), 0x5A);
}

TEST_F(ModeX, AcceptedEdgesOfTheLimits) {
  // Width 327 is cut to 320.
  ASSERT_EQ(modex_set_virtual_mode(0, 327, 200, 1), show::MODEX_SUCCESS);
  // Widths are cut down to a multiple of 8, and four pixels share an address, so 320 pixels take
  // 80 bytes.
  EXPECT_EQ(modex_state.bytes_per_row, 80);
  // 80 x 4 x 204 = 65280 bytes fit.
  EXPECT_EQ(modex_set_virtual_mode(0, 320, 204, 4), show::MODEX_SUCCESS);
  // Exactly 65536 bytes in one page.
  ASSERT_EQ(modex_set_virtual_mode(1, 512, 512, 1), show::MODEX_SUCCESS);
  // 512 / 4 x 512 is one more than 16 bits can hold, so the page size needs a wider type than the
  // page offsets.
  EXPECT_EQ(modex_state.page_size, 65536u);
}

TEST_F(ModeX, GeometryOfTheShowsTwoModes) {
  ASSERT_EQ(modex_set_mode(show::MODEX_320X200), show::MODEX_SUCCESS);
  EXPECT_EQ(modex_state.bytes_per_row, 80);
  EXPECT_EQ(modex_state.page_count, 4);
  EXPECT_EQ(modex_state.page_size, 16000u);
  EXPECT_EQ(modex_state.page_offsets, (std::array<uint16_t, 4>{0, 0x3E80, 0x7D00, 0xBB80}));

  ASSERT_EQ(modex_set_mode(show::MODEX_320X240), show::MODEX_SUCCESS);
  EXPECT_EQ(modex_state.bytes_per_row, 80);
  EXPECT_EQ(modex_state.virtual_height, 240);
  // A page takes 80 x 240 = 19200 bytes. Three fit in 65536, while a fourth would need 76800 in
  // all.
  EXPECT_EQ(modex_state.page_count, 3);
  EXPECT_EQ(modex_state.page_size, 19200u);
  // Page 3 keeps what the earlier mode set left there.
  EXPECT_EQ(modex_state.page_offsets, (std::array<uint16_t, 4>{0, 0x4B00, 0x9600, 0xBB80}));
  EXPECT_EQ(modex_state.display_page_number, 0);
  EXPECT_EQ(modex_state.active_page_offset, 0);
  EXPECT_EQ(modex_state.max_window_x, 0);
  EXPECT_EQ(modex_state.max_window_y, 0);
  EXPECT_NE(modex_state.font_lower, nullptr);
  EXPECT_EQ(modex_state.font_upper, modex_state.font_lower + 1024);
}

TEST_F(ModeX, VirtualScreenLargerThanTheVisibleOne) {
  ASSERT_EQ(modex_set_virtual_mode(0, 640, 400, 1), show::MODEX_SUCCESS);
  EXPECT_EQ(modex_state.bytes_per_row, 160);
  // The CRTC offset register counts in pairs of bytes, so 160 bytes per row are written as 80 =
  // 0x50.
  EXPECT_EQ(fresh.machine().vga().crtc(0x13), 0x50);
  EXPECT_EQ(modex_state.max_window_x, 320);
  EXPECT_EQ(modex_state.max_window_y, 200);
}

TEST_F(ModeX, ClearsAllOfVideoMemory) {
  platform::set_video_mode(0x12);
  platform::set_map_mask(0x0F);
  // With all four planes enabled, 16384 double words of ones fill the 65536 addresses of every
  // plane, so there is something to clear wherever the loop below looks.
  platform::video_fill32(0, 0xFFFFFFFF, 16384);
  ASSERT_EQ(modex_set_mode(show::MODEX_320X240), show::MODEX_SUCCESS);
  for (int plane = 0; plane < 4; ++plane) {
    // The step is odd, so the samples fall on every byte alignment and a clear that skipped one of
    // them would be caught.
    for (uint32_t offset = 0; offset < 65536; offset += 251) {
      ASSERT_EQ(fresh.machine().vga().plane_byte(plane, static_cast<uint16_t>(offset)), 0);
    }
  }
}

TEST_F(ModeX, RegisterWritesOfAModeSetInOrder) {
  fresh.record();
  ASSERT_EQ(modex_set_mode(show::MODEX_320X240), show::MODEX_SUCCESS);
  const auto& log = fresh.log();
  ASSERT_FALSE(log.empty());
  // The BIOS mode set comes first.
  EXPECT_EQ(log.front().access, pc::BusAccess::kService);
  EXPECT_EQ(log.front().port, 0x10);
  EXPECT_EQ(log.front().value, 0x13u);

  // The order matters. Chain-4 is switched off first, and the sequencer is held in reset while the
  // miscellaneous output register changes the clock. Bit 7 of CRTC register 0x11 write-protects
  // registers 0 to 7, so it is cleared before the timings are loaded. Last, the map mask opens all
  // four planes, which lets the clear that follows reach them together.
  const std::vector<RegisterWrite> expected = {
      {'S', 0x04, 0x06}, {'S', 0x00, 0x01}, {'M', 0, 0xE3},    {'S', 0x00, 0x03},
      {'C', 0x11, 0x0E},  // read back 8Eh, bit 7 cleared
      {'C', 0x00, 0x5F}, {'C', 0x01, 0x4F}, {'C', 0x02, 0x50}, {'C', 0x03, 0x82},
      {'C', 0x04, 0x54}, {'C', 0x05, 0x80}, {'C', 0x06, 0x0D}, {'C', 0x07, 0x3E},
      {'C', 0x10, 0xEA}, {'C', 0x11, 0x8C}, {'C', 0x12, 0xDF}, {'C', 0x15, 0xE7},
      {'C', 0x16, 0x06}, {'C', 0x09, 0x41}, {'C', 0x14, 0x00}, {'C', 0x17, 0xE3},
      {'C', 0x13, 0x28}, {'S', 0x02, 0x0F}};
  const auto writes = testing_support::register_writes(log);
  // Only the beginning of the list is compared. This check keeps the iterator range below within
  // the writes that were recorded.
  ASSERT_GE(writes.size(), expected.size());
  EXPECT_EQ(std::vector<RegisterWrite>(writes.begin(), writes.begin() + expected.size()), expected);

  // Then 65536 bytes of zero and the two font requests.
  size_t services = 0;
  for (const auto& e : log) {
    // The low 16 bits of a service's value are AX, and 0x1130 asks the BIOS for a font address.
    if (e.access == pc::BusAccess::kService && e.port == 0x10 && (e.value & 0xFFFF) == 0x1130) {
      ++services;
    }
  }
  EXPECT_EQ(services, 2u);
  EXPECT_EQ(log.back().access, pc::BusAccess::kService);
  // The 4 in the top byte is BH, which selects the upper half of the 8 x 8 font.
  EXPECT_EQ(log.back().value, 0x1130u | (4u << 24));
}

}  // namespace
