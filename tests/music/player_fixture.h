#pragma once
// A fresh machine and fresh player records for each test, with helpers that load a module
// built in the test and run the interpreter tick by tick.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "music/module_source.h"
#include "music/player.h"
#include "music/player_records.h"
#include "pc/port_bus.h"
#include "tests/music/gf1_trace.h"
#include "tests/music/module_builder.h"
#include "tests/support/fresh_machine.h"

namespace music_test {

// Answers reads of the current address (8Ah/8Bh) with a position the test sets, and 0 to
// every other read, in place of the card.
class AddressAnsweringCard : public pc::PortDevice {
 public:
  uint32_t position = 0;  // byte address the selected voice stands on
  uint8_t in8(uint16_t port) override;
  void out8(uint16_t port, uint8_t value) override;
  uint16_t in16(uint16_t port) override;

 private:
  uint8_t reg_ = 0;
};

class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest();
  ~PlayerTest() override;

  // Points the player at `image` and runs the loader and the song reset.
  void load(const ModuleBuilder& module);
  void use_image(std::vector<uint8_t> image);
  // One module tick as the clock runs it: a row when the row's ticks are used up.
  void tick();
  // What the voice passes would leave behind: no trigger and no pending offset.
  void clear_triggers();
  std::vector<std::string> trace() const { return gf1_trace(fresh_.log()); }

  testing_support::FreshMachine fresh_;
  std::vector<uint8_t> image_;
};

// A period's frequency-control value.
uint16_t F(uint16_t period);

}  // namespace music_test
