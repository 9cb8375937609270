// Period pacing in the machine and the platform: charged time passes through the timer and
// retrace events in order, bus time per operation, instruction time without drift, and the
// instant PC, on which nothing costs time.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "pc/cpu.h"
#include "platform/hosted/bus_time.h"
#include "platform/platform.h"
#include "tests/support/fresh_machine.h"

namespace {

using testing_support::FrameCollector;
using testing_support::FreshMachine;

// An unknown name fails the test but still yields the instant model, so callers can bind the
// reference without checking for null.
const pc::CpuModel& cpu(std::string_view name) {
  const pc::CpuModel* model = pc::find_cpu(name);
  EXPECT_NE(model, nullptr) << name;
  return model ? *model : pc::instant_cpu();
}

pc::MachineConfig on(std::string_view name) {
  pc::MachineConfig config;
  config.cpu = &cpu(name);
  return config;
}

constexpr uint16_t kDivisor = 1193;  // the player's 1000.15 Hz
// Picoseconds in one timer period, 1193 * 10^12 / 1,193,182 or about 999.85 microseconds, with the
// fraction dropped. Its multiple for interrupt k therefore lags the exact edge by less than k + 1
// ps, which is why the edge check below allows k + 2.
constexpr pc::Time kTimerPeriodFloor = kDivisor * pc::kPicosecondsPerSecond / 1'193'182;

void program_timer(uint16_t divisor) {
  // 0x36 selects channel 0, low byte then high byte, mode 3, so the two data writes must follow in
  // that order: 1193 is 0x04A9 and goes out as 0xA9, then 0x04.
  platform::port_out8(0x43, 0x36);
  platform::port_out8(0x40, static_cast<uint8_t>(divisor));
  platform::port_out8(0x40, static_cast<uint8_t>(divisor >> 8));
}

// The handler is a plain function without arguments, so the machine and the recorded times reach
// it through these globals. hook() must run before the first interrupt is due, and SetUp() empties
// the list for each test.
std::vector<pc::Time> g_interrupt_times;
pc::Machine* g_machine = nullptr;
void count_interrupt() {
  // Taken before the port write, which itself costs time on a paced model.
  g_interrupt_times.push_back(g_machine->now());
  // The end-of-interrupt command; without it the controller would keep the timer request in
  // service and hold back the next ones.
  platform::port_out8(0x20, 0x20);
}

class MachinePacing : public ::testing::Test {
 protected:
  void SetUp() override { g_interrupt_times.clear(); }
  void hook(pc::Machine& m) {
    g_machine = &m;
    m.set_vector(8, &count_interrupt);
  }
};

TEST_F(MachinePacing, ModelsAreListedByNameWithTheInstantPcFirst) {
  const auto models = pc::cpu_models();
  ASSERT_GE(models.size(), 3u);
  EXPECT_EQ(models[0].name, "instant");
  EXPECT_FALSE(models[0].paced());
  // Addresses are compared, not contents: instant_cpu() has to be the list's own first entry.
  EXPECT_EQ(&pc::instant_cpu(), &models[0]);
  EXPECT_TRUE(cpu("386dx33").paced());
  EXPECT_TRUE(cpu("486dx2-66").paced());
  EXPECT_GT(cpu("486dx2-66").instructions_per_second, cpu("386dx33").instructions_per_second);
  EXPECT_EQ(pc::find_cpu("8086"), nullptr);
  EXPECT_EQ(pc::find_cpu(""), nullptr);
  EXPECT_EQ(pc::MachineConfig{}.cpu, &pc::instant_cpu());
}

TEST_F(MachinePacing, TheInstantPcSpendsNoTimeOnWork) {
  FreshMachine pc;
  pc::Machine& m = pc.machine();
  const pc::Time start = m.now();
  for (int i = 0; i < 1000; ++i) {
    platform::video_write8(static_cast<uint16_t>(i), 1);
    platform::port_out8(0x3C8, 0);
    platform::cpu_work(100000);
  }
  platform::video_fill32(0, 0, 4000);
  EXPECT_EQ(m.now(), start);
}

TEST_F(MachinePacing, EachPlatformOperationTakesItsInstructionsAndBusTime) {
  using namespace platform::bus_time;
  FreshMachine pc(on("386dx33"));
  pc::Machine& m = pc.machine();
  const pc::CpuModel& model = m.cpu();
  // Picoseconds per instruction, a double because the quotient need not be whole.
  const double instruction = 1e12 / static_cast<double>(model.instructions_per_second);
  struct Case {
    const char* what;
    void (*operation)();
    uint32_t instructions;
    pc::Time bus;
  };
  // A doubleword counts as two video accesses where a byte counts as one, so the 100 doublewords
  // of the block fill cost 200.
  const Case cases[] = {
      {"byte store", [] { platform::video_write8(0x100, 7); }, kVideoByteWork, model.video_access},
      {"byte load", [] { platform::video_read8(0x100); }, kVideoByteWork, model.video_access},
      {"doubleword store", [] { platform::video_write32(0x100, 7); }, kVideoByteWork,
       2 * model.video_access},
      {"rep stosd of 100", [] { platform::video_fill32(0x100, 0, 100); },
       kVideoBlockWork + 100 * kDoublewordWork, 200 * model.video_access},
      {"8-bit port write", [] { platform::port_out8(0x3C8, 0); }, kPortWork, model.port_access8},
      {"8-bit port read", [] { platform::port_in8(0x60); }, kPortWork, model.port_access8},
      {"16-bit port write", [] { platform::port_out16(0x3C4, 0x0F02); }, kPortWork,
       model.port_access16},
      {"mode set", [] { platform::set_video_mode(0x13); }, 0, model.mode_set},
  };
  for (const Case& c : cases) {
    const pc::Time before = m.now();
    c.operation();
    EXPECT_NEAR(static_cast<double>(m.now() - before),
                c.instructions * instruction + static_cast<double>(c.bus), 2.0)
        << c.what;
  }
  // With zero bus costs the cases above could pass without showing that bus time is charged.
  EXPECT_GT(model.port_access8, 0);
  EXPECT_GT(model.video_access, 0);
}

TEST_F(MachinePacing, InstructionTimeAddsUpWithoutDrift) {
  FreshMachine one_by_one(on("386dx33"));
  const pc::Time start = one_by_one.machine().now();
  const int64_t rate = one_by_one.machine().cpu().instructions_per_second;
  const auto count = static_cast<uint32_t>(rate / 10);  // a tenth of a second
  // If each call dropped the fraction of a picosecond, the loss would grow with the number of
  // calls and soon pass the 2 ps allowed below, so the remainder has to carry over from one call
  // to the next.
  for (uint32_t i = 0; i < count; ++i) one_by_one.machine().charge_instructions(1);
  const pc::Time singly = one_by_one.machine().now() - start;

  FreshMachine at_once(on("386dx33"));
  const pc::Time start2 = at_once.machine().now();
  at_once.machine().charge_instructions(count);
  const pc::Time together = at_once.machine().now() - start2;

  EXPECT_NEAR(static_cast<double>(singly), 1e11, 2.0);
  EXPECT_NEAR(static_cast<double>(together), 1e11, 2.0);
}

TEST_F(MachinePacing, TimerInterruptsFallWhereTheChargedTimePutsThem) {
  FreshMachine pc(on("386dx33"));
  pc::Machine& m = pc.machine();
  hook(m);
  program_timer(kDivisor);
  // Read after the timer is programmed, because the port writes take time themselves and the
  // periods count from the loaded divisor.
  const pc::Time origin = m.now();
  // 20 ms of work in 10 microsecond pieces: an interrupt between pieces every millisecond.
  for (int i = 0; i < 2000; ++i) m.charge(10'000'000);
  // 20 ms hold 20 periods of 999.85 microseconds, the last ending at about 19.997 ms, so the
  // bounds leave room for one edge at the very end.
  ASSERT_GE(g_interrupt_times.size(), 19u);
  ASSERT_LE(g_interrupt_times.size(), 20u);
  for (size_t k = 0; k < g_interrupt_times.size(); ++k) {
    const pc::Time edge = g_interrupt_times[k] - origin;
    // Each handler runs at its timer edge, not at the end of the piece of work it fell in.
    EXPECT_NEAR(static_cast<double>(edge), static_cast<double>((k + 1) * kTimerPeriodFloor),
                static_cast<double>(k + 2))
        << "interrupt " << k;
  }

  // With interrupts off the edges wait; the interrupt controller holds one request.
  platform::disable_interrupts();
  const size_t before = g_interrupt_times.size();
  for (int i = 0; i < 500; ++i) m.charge(10'000'000);
  EXPECT_EQ(g_interrupt_times.size(), before);
  // About five edges passed in the 5 ms of masked work. The one held request is delivered inside
  // this call, as no further time is charged before the count is checked.
  platform::enable_interrupts();
  EXPECT_EQ(g_interrupt_times.size(), before + 1);
}

TEST_F(MachinePacing, AReprogrammedTimerIsHeardAtOnce) {
  FreshMachine pc(on("386dx33"));
  pc::Machine& m = pc.machine();
  hook(m);
  // Work at the BIOS rate first, so that the next event known is the 55 ms edge.
  m.charge(1'000'000'000);
  program_timer(kDivisor);
  for (int i = 0; i < 500; ++i) m.charge(10'000'000);  // 5 ms
  // The fifth edge of the new period falls at about 4.999 ms, just inside the 5 ms of work. Had
  // the machine kept waiting for the BIOS edge, the list would still be empty.
  EXPECT_GE(g_interrupt_times.size(), 4u);
  EXPECT_LE(g_interrupt_times.size(), 5u);
}

TEST_F(MachinePacing, RetracesAreScannedOutInTheMiddleOfWork) {
  FreshMachine pc(on("386dx33"));
  pc::Machine& m = pc.machine();
  platform::set_video_mode(0x13);
  FrameCollector frames(false);
  m.set_frame_sink(&frames);
  // The count before the work is also the number the next frame will carry, so frame n of the
  // collection must be first + n.
  const uint64_t first = m.frame_count();
  for (int i = 0; i < 10000; ++i) platform::cpu_work(750);  // one second
  // The collector is destroyed before the machine, so the machine must let go of it first.
  m.set_frame_sink(nullptr);
  ASSERT_GE(frames.frames.size(), 69u);
  ASSERT_LE(frames.frames.size(), 71u);
  for (size_t n = 0; n < frames.frames.size(); ++n) {
    EXPECT_EQ(frames.frames[n].info.number, first + n);
    if (n > 0) {
      const double gap =
          pc::to_seconds(frames.frames[n].info.time - frames.frames[n - 1].info.time);
      // One piece of work lasts about 100 microseconds and the tolerance is 1, so a frame stamped
      // at the end of the piece it fell in, instead of at its retrace, would show up here.
      EXPECT_NEAR(gap, 1 / 70.086, 1e-6) << "frame " << n;
    }
  }
}

}  // namespace
