#include <gtest/gtest.h>

#include "common/StrToInt.h"

namespace {

struct Case {
  const char* text;
  std::int32_t expected;
};

// Fallback 60 throughout: any text that is no number comes back as 60.
const Case kCases[] = {
    {"45", 45},
    {"0", 0},
    {"-7", -7},
    {"+12", 12},
    {"  45", 45},  // leading blanks are skipped
    {"007", 7},
    {"2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"2147483648", 60},   // out of range
    {"-2147483649", 60},  // out of range
    {"99999999999999999999", 60},
    {"$1A", 26},
    {"x1a", 26},
    {"X1A", 26},
    {"0x1A", 26},
    {"0X1a", 26},
    {"-$10", -16},
    {"$FFFFFFFF", -1},  // hexadecimal may use all 32 bits
    {"$100000000", 60},
    {"", 60},
    {" ", 60},
    {"-", 60},
    {"$", 60},
    {"0x", 60},
    {"45min", 60},
    {"45 ", 60},
    {"4 5", 60},
    {"1e3", 60},
    {"12.5", 60},
    {"'45'", 60},
    {"\x01\xff\x80", 60},
    {"$G", 60},
    {"--5", 60},
};

TEST(StrToIntDef, ConvertsOrFallsBack) {
  for (const Case& c : kCases) EXPECT_EQ(idlezarep::StrToIntDef(c.text, 60), c.expected) << "text: \"" << c.text << '"';
}

TEST(StrToIntDef, LongJunkGivesFallback) {
  EXPECT_EQ(idlezarep::StrToIntDef(std::string(5000, '9'), 5), 5);
  EXPECT_EQ(idlezarep::StrToIntDef(std::string(5000, 'a'), 5), 5);
  EXPECT_EQ(idlezarep::StrToIntDef(std::string(4000, '0') + "42", 5), 42);
}

}  // namespace
