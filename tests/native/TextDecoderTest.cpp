// The settings file's bytes as editors save them, decoded: byte-order marks,
// UTF-16 in both byte orders, strict UTF-8, and the ANSI code pages of a
// Chinese and a Russian Windows (GBK, 1251) through the ANSI step's seam.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <string_view>

#include "texts/TextDecoder.h"

namespace {

using idlezarep::DecodeText;
using idlezarep::IsWellFormedUtf8;
using idlezarep::TextEncoding;

// What MultiByteToWideChar(CP_ACP) does on a Windows of that code page.
std::string Convert(const char* codePage, std::string_view bytes) {
  const iconv_t cd = ::iconv_open("UTF-8", codePage);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << codePage;
  std::string in(bytes), out(bytes.size() * 4 + 4, '\0');
  char* from = in.data();
  char* to = out.data();
  std::size_t left = in.size(), room = out.size();
  EXPECT_NE(::iconv(cd, &from, &left, &to, &room), static_cast<std::size_t>(-1)) << codePage;
  ::iconv_close(cd);
  out.resize(out.size() - room);
  return out;
}
std::string Gbk(std::string_view bytes) { return Convert("GBK", bytes); }
std::string Cp1251(std::string_view bytes) { return Convert("CP1251", bytes); }
// An ANSI step that must not be taken.
std::string NoAnsi(std::string_view) {
  ADD_FAILURE() << "decoded as ANSI";
  return {};
}

TEST(TextDecoder, EachEncodingAnEditorSaves) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string bytes;
    idlezarep::AnsiToUtf8 ansi;
    std::string text;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {"UTF-8 without a mark (today's Notepad)", "1=\xE4\xBC\x91\xE6\x81\xAF\n", NoAnsi, "1=休息\n",
       TextEncoding::Utf8},
      {"UTF-8 with a mark",
       "\xEF\xBB\xBF"
       "1=\xD0\x9F\n",
       NoAnsi, "1=П\n", TextEncoding::Utf8WithMark},
      {"UTF-16 LE (Notepad's Unicode)",
       "\xFF\xFE"
       "1\0=\0\x11\x4F\x6F\x60"s,
       NoAnsi, "1=休息", TextEncoding::Utf16Le},
      {"UTF-16 BE",
       "\xFE\xFF"
       "\0"
       "1\0=\x4F\x11\x60\x6F"s,
       NoAnsi, "1=休息", TextEncoding::Utf16Be},
      {"UTF-16 beyond the BMP, a pair of surrogates", "\xFF\xFE\x3D\xD8\x00\xDE"s, NoAnsi, "\xF0\x9F\x98\x80",
       TextEncoding::Utf16Le},
      {"GBK on a Chinese Windows", "1=\xBD\xA1\xBF\xB5\xCC\xE1\xCA\xBE\r\n", Gbk, "1=健康提示\r\n", TextEncoding::Ansi},
      // Famous for looking like UTF-8 to a lenient decoder: C1 starts only an overlong form.
      {"GBK that a lenient decoder takes for UTF-8", "\xC1\xAA\xCD\xA8", Gbk, "联通", TextEncoding::Ansi},
      {"1251 on a Russian Windows", "\xCF\xEE\xF0\xE0 \xEE\xF2\xE4\xEE\xF5\xED\xF3\xF2\xFC", Cp1251, "Пора отдохнуть",
       TextEncoding::Ansi},
      {"plain ASCII reads the same in every code page", "[Texts]\r\n1=Stand up\r\n", NoAnsi,
       "[Texts]\r\n1=Stand up\r\n", TextEncoding::Utf8},
      {"nothing at all", "", NoAnsi, "", TextEncoding::Utf8},
  };
  for (const Case& c : cases) {
    const auto decoded = DecodeText(c.bytes, c.ansi);
    EXPECT_EQ(decoded.text, c.text) << c.what;
    EXPECT_EQ(decoded.encoding, c.encoding) << c.what;
  }
}

// Well-formed UTF-8 only: the boundaries of the standard's table.
TEST(TextDecoder, StrictUtf8) {
  const struct {
    const char* bytes;
    bool wellFormed;
  } cases[] = {
      {"\x7F", true},
      {"\xC2\x80", true},
      {"\xDF\xBF", true},
      {"\xE0\xA0\x80", true},
      {"\xED\x9F\xBF", true},       // U+D7FF, the last before the surrogates
      {"\xEE\x80\x80", true},       // U+E000, the first after them
      {"\xF0\x90\x80\x80", true},   // U+10000
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"\x80", false},              // a continuation byte alone
      {"\xC0\x80", false},          // overlong NUL
      {"\xC1\xBF", false},          // overlong
      {"\xE0\x9F\xBF", false},      // overlong three-byte form
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xED\xBF\xBF", false},      // a surrogate
      {"\xF0\x8F\xBF\xBF", false},  // overlong four-byte form
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xF5\x80\x80\x80", false},  // no such lead byte
      {"\xFF", false},
      {"\xE4\xBD", false},          // cut short
      {"\xE4\xBD\xA0\xE5", false},  // cut short at the end
      {"\xE4\x41\xA0", false},      // a continuation missing
  };
  for (const auto& c : cases) EXPECT_EQ(IsWellFormedUtf8(c.bytes), c.wellFormed) << std::string_view(c.bytes).size();
}

// Damage inside a file that says what it is: replaced where it is, the rest kept.
TEST(TextDecoder, DamageAfterAMarkIsReplacedNotGuessed) {
  using namespace std::string_literals;
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF"
                       "a\xC0\x80z",
                       NoAnsi)
                .text,
            "a\xEF\xBF\xBD\xEF\xBF\xBDz");
  EXPECT_EQ(DecodeText("\xFF\xFE"
                       "a\0\x00\xD8z\0"s,
                       NoAnsi)
                .text,
            "a\xEF\xBF\xBDz")
      << "a lone high surrogate";
  EXPECT_EQ(DecodeText("\xFF\xFE\x00\xDC"s, NoAnsi).text, "\xEF\xBF\xBD") << "a lone low surrogate";
  EXPECT_EQ(DecodeText("\xFF\xFE"
                       "a\0b"s,
                       NoAnsi)
                .text,
            "a")
      << "an odd last byte";
  EXPECT_EQ(DecodeText("\xFF\xFE"
                       "a\0\0\0b\0"s,
                       NoAnsi)
                .text,
            "ab")
      << "NUL characters are dropped";
  EXPECT_EQ(DecodeText("a\0b"s, NoAnsi).text, "ab");
}

}  // namespace
