#pragma once
// The program keeps text as UTF-8 and hands it to the wide (W) functions,
// so Chinese reads right whatever the system's ANSI code page is.
#include <string>
#include <string_view>

namespace ui {
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);
// Bytes in the system's ANSI code page (CP_ACP) to UTF-8.
std::string AnsiToUtf8(std::string_view bytes);
}  // namespace ui
