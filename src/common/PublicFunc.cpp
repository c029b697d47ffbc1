#include "PublicFunc.h"

#include <windows.h>

#include "ui/IniFile.h"

namespace idlezarep {

std::string ExecutableFolder() {
  char path[MAX_PATH + 1] = {};
  const DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, n);
  const auto cut = folder.find_last_of("\\:");
  folder.resize(cut == std::string::npos ? 0 : cut + 1);
  return folder;
}

std::string ReadIniString(std::string_view section, std::string_view key, std::string_view fileName) {
  const ui::IniFile ini(ExecutableFolder() + std::string(fileName.empty() ? "LastCondition.ini" : fileName));
  return ini.ReadString(section, key, "");
}

}  // namespace idlezarep
