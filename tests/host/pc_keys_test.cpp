// The PC key table that key scripts and the window share.
#include "host/common/pc_keys.h"

#include <gtest/gtest.h>

#include "host/common/key_script.h"

namespace {

TEST(PcKeys, EveryKeyIsFoundByItsNamesAndItsHostKeys) {
  for (const host::PcKey& key : host::kPcKeys) {
    EXPECT_EQ(host::scan_code_of(std::string(key.name)), key.make_code) << key.name;
    if (!key.alias.empty()) {
      EXPECT_EQ(host::scan_code_of(std::string(key.alias)), key.make_code) << key.alias;
    }
    EXPECT_EQ(host::pc_key_at(key.position), &key) << key.name;
    if (key.other_position != 0) {
      EXPECT_EQ(host::pc_key_at(key.other_position), &key) << key.name;
    }
  }
  EXPECT_EQ(host::pc_key_at(0), nullptr);
  EXPECT_EQ(host::pc_key_at(0xE3), nullptr);  // the left Windows key: not on a PC of the time
  EXPECT_EQ(host::scan_code_of(""), 0);
}

TEST(PcKeys, NamesAreReadInAnyCase) {
  EXPECT_EQ(host::scan_code_of("SPACE"), platform::SCAN_SPACE);
  EXPECT_EQ(host::scan_code_of("Escape"), platform::SCAN_ESC);
  EXPECT_EQ(host::scan_code_of("F12"), 0x58);
}

}  // namespace
