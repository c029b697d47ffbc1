// A policy value's data read as the registry hands it over, also as a
// careless tool or another program writes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/PolicyData.h"

namespace {

using idlezarep::kRegDword;
using idlezarep::kRegMultiSz;
using idlezarep::kRegSz;
using idlezarep::PolicyValueFromData;

std::vector<std::uint8_t> Bytes(std::u16string_view units, std::size_t extra = 0) {
  std::vector<std::uint8_t> bytes;
  for (const char16_t u : units) {
    bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  bytes.resize(bytes.size() + extra, 0x41);
  return bytes;
}

TEST(PolicyData, NumbersOnlyFromFourBytesOfADword) {
  struct Case {
    std::uint32_t type;
    std::vector<std::uint8_t> data;
    bool readable;
    std::uint32_t number;
  } cases[] = {
      {kRegDword, {0x3C, 0, 0, 0}, true, 60},      {kRegDword, {0xFF, 0xFF, 0xFF, 0xFF}, true, 0xFFFFFFFF},
      {kRegDword, {0x3C, 0, 0}, false, 0},          // three bytes
      {kRegDword, {0x3C, 0, 0, 0, 0}, false, 0},    // five
      {11, {0x3C, 0, 0, 0, 0, 0, 0, 0}, false, 0},  // a REG_QWORD
      {kRegSz, {0x3C, 0, 0, 0}, false, 0},
  };
  for (const Case& c : cases) {
    const auto value = PolicyValueFromData(c.type, c.data);
    EXPECT_TRUE(value.present);
    EXPECT_EQ(value.type, c.type);
    EXPECT_EQ(value.numberReadable, c.readable) << c.data.size();
    EXPECT_EQ(value.number, c.number) << c.data.size();
  }
}

TEST(PolicyData, TextsUpToTheirEndWhateverTheToolWrote) {
  struct Case {
    std::uint32_t type;
    std::vector<std::uint8_t> data;
    std::string text;
    std::vector<std::string> texts;
  } cases[] = {
      {kRegSz, Bytes(u"休息一下\0", 0), "休息一下", {}},
      {kRegSz, Bytes(u"Active"), "Active", {}},   // no closing NUL
      {kRegSz, Bytes(u"Act\0ive\0"), "Act", {}},  // up to the first NUL
      {kRegSz, Bytes(u"ab", 1), "ab", {}},        // an odd last byte
      {kRegSz,
       Bytes(u"a\xD800"
             u"b\0"),
       "a\uFFFDb",
       {}},  // a lone surrogate
      {kRegSz, {}, "", {}},
      {kRegMultiSz, Bytes(std::u16string_view(u"one\0two\0\0", 9)), "", {"one", "two"}},
      {kRegMultiSz, Bytes(std::u16string_view(u"one\0tw", 6)), "", {"one", "tw"}},  // cut short
      {kRegMultiSz, Bytes(std::u16string_view(u"\0\0", 2)), "", {}},
      {kRegDword, Bytes(u"ab"), "", {}},
  };
  for (const Case& c : cases) {
    const auto value = PolicyValueFromData(c.type, c.data);
    EXPECT_EQ(value.text, c.text) << c.data.size();
    EXPECT_EQ(value.texts, c.texts) << c.data.size();
  }
}

}  // namespace
