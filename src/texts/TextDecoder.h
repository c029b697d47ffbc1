#pragma once
// The settings file's bytes turned into text, whatever the editor saved:
// UTF-8 with or without a byte-order mark, UTF-16 (Notepad's "Unicode",
// little- or big-endian, with its mark), or else the ANSI code page.
// Windows' profile functions read UTF-8 without a mark as the ANSI code
// page, so the texts people write are decoded here instead.
// No <windows.h>: built and tested natively.
#include <string>
#include <string_view>

namespace idlezarep {

enum class TextEncoding { Utf8WithMark, Utf8, Utf16Le, Utf16Be, Ansi };

// "UTF-8 with a byte-order mark", "UTF-8", "UTF-16 LE", "UTF-16 BE", "ANSI".
const char* EncodingName(TextEncoding encoding);

// Bytes in the system's ANSI code page to UTF-8 (MultiByteToWideChar with
// CP_ACP on Windows; a table in the native tests).
using AnsiToUtf8 = std::string (*)(std::string_view bytes);

struct DecodedText {
  std::string text;  // UTF-8, without the mark, without NUL characters
  TextEncoding encoding = TextEncoding::Utf8;
};

// A byte-order mark decides; without one, bytes that are well-formed UTF-8
// throughout are UTF-8 (plain ASCII among them), anything else is ANSI.
// Ill-formed sequences after a mark become U+FFFD; so does a lone
// surrogate in UTF-16, and an odd last byte is dropped.
DecodedText DecodeText(std::string_view bytes, AnsiToUtf8 ansi);

// Whether `bytes` are well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut short.
bool IsWellFormedUtf8(std::string_view bytes);

// UTF-16 code units, in the order given, to UTF-8; a lone surrogate becomes
// U+FFFD, a NUL is kept.
std::string Utf16ToUtf8(std::u16string_view units);

}  // namespace idlezarep
