#include "IniFile.h"

#include <windows.h>

namespace ui {

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  char buffer[2048];
  const std::string s(section), k(key), f(fallback);
  const DWORD n = ::GetPrivateProfileStringA(s.c_str(), k.c_str(), f.c_str(), buffer, sizeof buffer, path_.c_str());
  return std::string(buffer, n);
}

}  // namespace ui
