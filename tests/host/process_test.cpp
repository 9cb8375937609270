// Helper programs: one that does not answer its version check in time counts as missing.
#include "host/common/process.h"

#include <gtest/gtest.h>

namespace {

TEST(HelperPrograms, AVersionCheckThatHangsIsCutShort) {
  using std::chrono::milliseconds;
  EXPECT_TRUE(host::program_available("true", "--version", milliseconds(5000)));
  EXPECT_FALSE(host::program_available("no-such-program-here", "--version", milliseconds(5000)));
  // `sleep 600` stands for a program that never answers; the check must not wait for it.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(host::program_available("sleep", "600", milliseconds(200)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

}  // namespace
