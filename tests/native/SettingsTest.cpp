#include <gtest/gtest.h>

#include "common/Settings.h"

namespace {

using idlezarep::ConvertSetting;
using idlezarep::kRestTimeRemind;
using idlezarep::kWorkTimeRemind;

TEST(Settings, KeysAndDefaults) {
  EXPECT_EQ(kWorkTimeRemind.section, "ClockSet");
  EXPECT_EQ(kWorkTimeRemind.key, "WorkTimeRemind");
  EXPECT_EQ(kWorkTimeRemind.fallback, 60);
  EXPECT_EQ(kRestTimeRemind.section, "ClockSet");
  EXPECT_EQ(kRestTimeRemind.key, "RestTimeRemind");
  EXPECT_EQ(kRestTimeRemind.fallback, 5);
}

// Whether the value came from the file must hold also where the number in the
// file is one of the values used to tell (0 and 1) or the fallback itself.
TEST(Settings, ConvertsAndSaysWhetherTheFileGaveTheValue) {
  struct Case {
    const char* text;
    std::int32_t value;
    bool fromFile;
  };
  const Case cases[] = {
      {"45", 45, true},  {"0", 0, true},  {"1", 1, true},       {"60", 60, true},   {"-3", -3, true},
      {"$10", 16, true}, {"", 60, false}, {"45min", 60, false}, {"abc", 60, false}, {"2147483648", 60, false},
      {"  7", 7, true},
  };
  for (const Case& c : cases) {
    const idlezarep::SettingValue got = ConvertSetting(kWorkTimeRemind, c.text);
    EXPECT_EQ(got.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(got.fromFile, c.fromFile) << '"' << c.text << '"';
  }
}

}  // namespace
