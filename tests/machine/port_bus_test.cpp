/*
 * Checks that port accesses and BIOS service calls reach the recorder in call order, that an
 * unclaimed port reads as all ones, and that the keyboard port holds its code until another event.
 */
#include <gtest/gtest.h>

#include "pc/port_bus.h"
#include "platform/platform.h"
#include "tests/support/fresh_machine.h"

namespace {

TEST(PortBus, RecorderSeesAccessesAndServicesInOrder) {
  testing_support::FreshMachine fresh;
  fresh.record();
  platform::set_map_mask(0x0F);
  platform::set_video_mode(0x13);
  platform::port_in8(0x60);
  const auto& log = fresh.log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].access, pc::BusAccess::kOut);
  EXPECT_EQ(log[0].port, 0x3C4);
  EXPECT_EQ(log[0].width, 16);
  // One 16-bit write carries the sequencer index in its low byte and the data in its high byte:
  // index 2 with mask 0x0F gives 0x0F02.
  EXPECT_EQ(log[0].value, 0x0F02u);
  EXPECT_EQ(log[1].access, pc::BusAccess::kService);
  EXPECT_EQ(log[1].port, 0x10);
  EXPECT_EQ(log[1].value, 0x13u);
  EXPECT_EQ(log[2].access, pc::BusAccess::kIn);
  EXPECT_EQ(log[2].port, 0x60);
}

TEST(PortBus, UnclaimedPortsFloatHigh) {
  testing_support::FreshMachine fresh(pc::MachineConfig{.gus_port = 0});
  EXPECT_EQ(platform::port_in8(0x300), 0xFF);
  EXPECT_EQ(platform::port_in16(0x300), 0xFFFF);
}

TEST(Keyboard, PortKeepsTheLastCodeUntilTheNextEvent) {
  testing_support::FreshMachine fresh;
  fresh.machine().keyboard().key_event(0x01);
  EXPECT_EQ(platform::last_scan_code(), 0x01);
  EXPECT_TRUE(platform::escape_pressed());
  EXPECT_EQ(platform::last_scan_code(), 0x01);  // reading takes nothing away
  // Bit 7 marks a release, so 0x81 is the key of code 0x01 going up.
  fresh.machine().keyboard().key_event(0x81);
  EXPECT_FALSE(platform::escape_pressed());
}

}  // namespace
