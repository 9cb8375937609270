// The DOS build's console dialogue, read from redirected standard input and written to
// redirected standard output under DOSBox's DOS, is byte for byte the hosted build's, and the
// program exits with code 0.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/dosbox/dosbox_run.h"
#include "tests/dosbox/dosbox_schedule.h"
#include "tests/support/run_support.h"

namespace dosbox_test {
namespace {

TEST(DosboxDialogue, PromptsAndErrorsAsHostedAndExitCodeZero) {
  // A wrong device, the card, a wrong port, an Enter, then 240h: every prompt and both errors.
  const std::string answers = "31x\r2";
  const auto hosted = app_test::run_retrace("--headless --max-frames 1", answers);
  ASSERT_NE(hosted.out.find("Which Baseport"), std::string::npos) << hosted.err;

  const DosboxRun run =
      run_in_dosbox("dialogue", std::string("--stdin '31x\r2' --stdout out.txt --keys ") +
                                    kEscapeAfterPictures + " --timeout " + kEscapedShowLimit);
  EXPECT_EQ(run.exit_code, 0) << "see " << run.folder << "/run.log";
  std::ifstream in(run.folder + "/out.txt", std::ios::binary);
  ASSERT_TRUE(in) << "no standard output from DOSBox";
  std::stringstream dos_out;
  dos_out << in.rdbuf();
  EXPECT_EQ(dos_out.str(), hosted.out);
}

}  // namespace
}  // namespace dosbox_test
