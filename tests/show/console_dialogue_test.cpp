// The console dialogue at start: prompts byte for byte, rejected answers, and the two paths.
#include <gtest/gtest.h>

#include <string>

#include "host/common/console_io.h"
#include "host/common/show_runner.h"
#include "show/show_driver.h"
#include "tests/support/fresh_machine.h"

namespace {

// DOS print strings end at a '$' that is not printed, so the expected text stops before it.
std::string text(const char* dollar_string) {
  const std::string s(dollar_string);
  return s.substr(0, s.find('$'));
}

// Ends a run at its first frame: the dialogue is over by then.
struct StopAtFirstFrame : pc::FrameSink {
  // The 99 comes back as the result of run_show, which tells a run that reached its first frame
  // from one that ended with code 2 because the answers ran out.
  void on_frame(const pc::Frame&) override { throw host::StopRun{99}; }
};

struct Dialogue {
  std::string printed;
  int code = 0;
};

// Each call plays one dialogue on a new machine. The input and the frame sink are handed over by
// address, so both must live until run_show returns.
Dialogue run_dialogue(const std::string& answers) {
  testing_support::FreshMachine fresh;
  host::ScriptedInput input(answers);
  Dialogue d;
  fresh.machine().dos().set_input(&input);
  fresh.machine().dos().set_mirror([&](uint8_t b) { d.printed.push_back(static_cast<char>(b)); });
  StopAtFirstFrame stop;
  fresh.machine().set_frame_sink(&stop);
  d.code = host::run_show(fresh.machine());
  return d;
}

TEST(ConsoleDialogue, NoSoundAsksOnlyForTheDevice) {
  const Dialogue d = run_dialogue("2");
  EXPECT_EQ(d.printed, text(show::DEVICE_PROMPT));
  EXPECT_EQ(d.code, 99);
  EXPECT_EQ(show::SoundChoice, show::SOUND_NONE);
}

TEST(ConsoleDialogue, TheCardAsksForItsPortToo) {
  const Dialogue d = run_dialogue("12");
  EXPECT_EQ(d.printed, text(show::DEVICE_PROMPT) + text(show::PORT_PROMPT));
  EXPECT_EQ(show::SoundChoice, show::SOUND_GUS);
}

TEST(ConsoleDialogue, RejectedAnswersPrintTheErrorAndThePromptAgain) {
  const std::string device = text(show::DEVICE_PROMPT);
  const std::string again = text(show::DEVICE_ERROR) + device;
  // Other digits, letters, Enter, Esc, and a two-byte key (00h, then its scan code).
  const Dialogue d = run_dialogue(std::string("3a\r\x1b") + '\0' + "\x3b" + "2");
  EXPECT_EQ(d.printed, device + again + again + again + again + again + again);
  // The 1 picks the card, 0 and x are rejected at the port prompt, and 2 answers it.
  const Dialogue port = run_dialogue("10x2");
  EXPECT_EQ(port.printed, device + text(show::PORT_PROMPT) + text(show::PORT_ERROR) +
                              text(show::PORT_PROMPT) + text(show::PORT_ERROR) +
                              text(show::PORT_PROMPT));
}

// The input runs out at the device prompt in the first run and at the port prompt in the second.
TEST(ConsoleDialogue, TheEndOfInputEndsTheRunWithCode2) {
  EXPECT_EQ(run_dialogue("").code, 2);
  EXPECT_EQ(run_dialogue("1").code, 2);
}

TEST(ConsoleDialogue, ThePromptsAreTheShowsOwnBytes) {
  EXPECT_STREQ(show::DEVICE_PROMPT,
               "\r\nSelect sound device:\r\n1. Gravis UltraSound\n\r2. None\n\r$");
  EXPECT_STREQ(show::DEVICE_ERROR, "\n\r1 0r 2 PLEASE!\r\n\r\n$");
  EXPECT_STREQ(show::PORT_PROMPT,
               "\r\nWhich Baseport is your GUS at?\r\n\r\n1. 220\r\n2. 240\r\n\r\n$");
  EXPECT_STREQ(show::PORT_ERROR, "\n\rHey.. 1 or 2!\n\r$");
}

}  // namespace
