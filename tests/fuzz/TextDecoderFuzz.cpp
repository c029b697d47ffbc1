// The settings file's text decoding: any bytes give well-formed UTF-8
// without a NUL, and UTF-8 that came in well-formed comes out as it was.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "texts/TextDecoder.h"

namespace {

// A stand-in for the ANSI code page: each byte as the character of that
// number (Latin-1), as Windows-1252 mostly is.
std::string Latin1(std::string_view bytes) {
  std::string text;
  for (const unsigned char c : bytes) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::string bytes = input.Rest();
  const idlezarep::DecodedText decoded = idlezarep::DecodeText(bytes, Latin1);
  if (!idlezarep::IsWellFormedUtf8(decoded.text)) std::abort();
  if (decoded.text.find('\0') != std::string::npos) std::abort();
  (void)idlezarep::EncodingName(decoded.encoding);
  if (decoded.encoding == idlezarep::TextEncoding::Utf8 && bytes.find('\0') == std::string::npos &&
      decoded.text != bytes)
    std::abort();
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  if (!idlezarep::IsWellFormedUtf8(idlezarep::Utf16ToUtf8(units))) std::abort();
  return 0;
}
