#include "PublicFunc.h"

#include <windows.h>

#include "ui/IniFile.h"
#include "ui/Text.h"

namespace idlezarep {

namespace {

// The longest path the system knows, in UTF-16 units.
constexpr std::size_t kLongestPath = 32768;

// The executable's full path. The buffer grows until the path fits, since a
// folder may lie deeper than MAX_PATH; empty if the system cannot say.
std::wstring ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {  // it fit (n == 0: failure, empty)
      path.resize(n);
      return path;
    }
    if (path.size() >= kLongestPath) return {};
    path.resize(path.size() * 2);
  }
}

}  // namespace

std::wstring ExecutableFolderW() {
  std::wstring folder = ExecutablePath();
  const auto cut = folder.find_last_of(L"\\:");
  folder.resize(cut == std::wstring::npos ? 0 : cut + 1);
  return folder;
}

std::string ExecutableFolder() { return ui::Narrow(ExecutableFolderW()); }

std::string ReadIniString(std::string_view section, std::string_view key, std::string_view fileName) {
  const ui::IniFile ini(ExecutableFolderW() + ui::Widen(fileName.empty() ? kSettingsFileName : fileName));
  return ini.ReadString(section, key, "");
}

std::int32_t ReadSetting(const IntSetting& setting) {
  return ConvertSetting(setting, ReadIniString(setting.section, setting.key)).value;
}

std::string ReadSetting(const TextSetting& setting) { return ReadIniString(setting.section, setting.key); }

}  // namespace idlezarep
