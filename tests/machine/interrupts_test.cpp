// Timer interrupts in virtual time: rates from the PIT divisor, the BIOS tick, and the
// interrupt flag holding requests back.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "tests/support/fresh_machine.h"

namespace {

// Global because the hooked handlers have no captures to carry a count; a test that hooks vector 8
// zeroes it first, or counts from an earlier test would leak in.
int g_calls = 0;
void counting_handler() {
  ++g_calls;
  // End of interrupt to the interrupt controller: without it the timer's request stays in service
  // and no further one is delivered.
  platform::port_out8(0x20, 0x20);
}

// Command 36h selects channel 0, low byte then high byte, so the order of the two data writes
// matters: 1193 = 04A9h goes out as A9h, then 04h.
void program_divisor(uint16_t divisor) {
  platform::port_out8(0x43, 0x36);
  platform::port_out8(0x40, static_cast<uint8_t>(divisor));
  platform::port_out8(0x40, static_cast<uint8_t>(divisor >> 8));
}

constexpr pc::Time kSecond = pc::kPicosecondsPerSecond;

TEST(Interrupts, HookedHandlerRunsAtTheDivisorsRate) {
  testing_support::FreshMachine fresh;
  g_calls = 0;
  platform::set_interrupt_vector(8, &counting_handler);
  program_divisor(1193);
  fresh.machine().advance_to(fresh.machine().now() + kSecond);
  // 1 193 182 / 1193 = 1000.15 periods fit in the second.
  EXPECT_GE(g_calls, 1000);
  EXPECT_LE(g_calls, 1001);
}

TEST(Interrupts, BiosTickCountsAboutEighteenTimesASecond) {
  testing_support::FreshMachine fresh;
  fresh.machine().advance_to(10 * kSecond);
  // 1 193 182 / 65536 = 18.2065 ticks a second.
  EXPECT_EQ(fresh.machine().bios_ticks(), 182u);
}

TEST(Interrupts, NothingIsDeliveredWhileDisabledAndOneRequestWaits) {
  testing_support::FreshMachine fresh;
  g_calls = 0;
  platform::set_interrupt_vector(8, &counting_handler);
  program_divisor(1193);
  platform::disable_interrupts();
  // About 100 periods pass here, but the controller holds a single pending bit per line, so they
  // merge into one request.
  fresh.machine().advance_to(fresh.machine().now() + kSecond / 10);
  EXPECT_EQ(g_calls, 0);
  platform::enable_interrupts();
  EXPECT_EQ(g_calls, 1);  // the latched request, once
}

TEST(Interrupts, UnacknowledgedInterruptBlocksTheNext) {
  testing_support::FreshMachine fresh;
  g_calls = 0;
  // Counts without the end of interrupt that counting_handler sends.
  platform::set_interrupt_vector(8, [] { ++g_calls; });
  program_divisor(1193);
  fresh.machine().advance_to(fresh.machine().now() + kSecond / 10);
  EXPECT_EQ(g_calls, 1);
}

TEST(Interrupts, ReprogrammedDivisorStartsAFreshPeriod) {
  testing_support::FreshMachine fresh;
  g_calls = 0;
  platform::set_interrupt_vector(8, &counting_handler);
  program_divisor(1193);
  const pc::Time start = fresh.machine().now();
  // The 20th interrupt after the write is due at exactly 20 periods.
  const pc::Time twentieth = start + pc::RationalPeriod{20 * 1193, 1'193'182}.after(1);
  // One picosecond short of the boundary; advancing to the boundary itself includes its interrupt.
  fresh.machine().advance_to(twentieth - 1);
  EXPECT_EQ(g_calls, 19);
  fresh.machine().advance_to(twentieth);
  EXPECT_EQ(g_calls, 20);
}

}  // namespace
