#include "IniFile.h"

#include <windows.h>

#include <iterator>

#include "Text.h"

namespace ui {

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  // The wide service reads the file as the system does (its code page, or
  // UTF-16 with a byte-order mark) and gives the value as UTF-16.
  wchar_t buffer[2048];
  const DWORD n = ::GetPrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), Widen(fallback).c_str(),
                                             buffer, static_cast<DWORD>(std::size(buffer)), path_.c_str());
  return Narrow(std::wstring_view(buffer, n));
}

}  // namespace ui
