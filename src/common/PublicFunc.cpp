#include "PublicFunc.h"

#include <windows.h>

#include "PolicyValues.h"
#include "texts/IniText.h"
#include "ui/Handles.h"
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

std::wstring SettingsFilePath() { return ExecutableFolderW() + ui::Widen(kSettingsFileName); }

FileStamp ReadFileStamp(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return {};
  return {.exists = true,
          .lastWrite = (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime,
          .size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow};
}

SettingSources ReadSettingSources(std::string_view section, std::string_view key, std::string_view policy) {
  SettingSources sources;
  if (!policy.empty()) {
    sources.machine = ReadPolicyValue(PolicyScope::Machine, policy);
    sources.user = ReadPolicyValue(PolicyScope::User, policy);
  }
  sources.fileText = ReadIniString(section, key);
  return sources;
}

SettingsFileText ReadSettingsFileText() {
  SettingsFileText file;
  const std::wstring path = SettingsFilePath();
  const FileStamp stamp = ReadFileStamp(path);
  if (!stamp.exists) return file;  // missing, or a folder of that name
  file.size = stamp.size;
  if (stamp.size > kLargestSettingsFile) {
    file.state = SettingsFileText::State::TooLarge;
    return file;
  }
  const ui::KernelHandle handle = [&] {
    const HANDLE opened =
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return ui::KernelHandle(opened == INVALID_HANDLE_VALUE ? nullptr : opened);
  }();
  if (!handle) {
    file.state = SettingsFileText::State::Unreadable;
    file.error = ::GetLastError();
    return file;
  }
  // Up to the limit and one byte more: a file that grew since its size was
  // asked is still told apart.
  std::string bytes(static_cast<std::size_t>(kLargestSettingsFile) + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    DWORD read = 0;
    if (!::ReadFile(handle.get(), bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled), &read, nullptr)) {
      file.state = SettingsFileText::State::Unreadable;
      file.error = ::GetLastError();
      return file;
    }
    if (read == 0) break;
    filled += read;
    if (filled == bytes.size()) {
      file.state = SettingsFileText::State::TooLarge;
      return file;
    }
  }
  bytes.resize(filled);
  file.size = filled;
  file.decoded = DecodeText(bytes, ui::AnsiToUtf8);
  file.state = SettingsFileText::State::Read;
  return file;
}

TextDecision ReadSettingDecision(const TextSetting& setting, const SettingsFileText& file) {
  SettingSources sources;
  if (!setting.policy.empty()) {
    sources.machine = ReadPolicyValue(PolicyScope::Machine, setting.policy);
    sources.user = ReadPolicyValue(PolicyScope::User, setting.policy);
  }
  sources.fileText = IniValue(file.decoded.text, setting.section, setting.key).value_or("");
  return DecideSetting(setting, sources);
}

ListDecision ReadSettingDecision(const ListSetting& setting, const SettingsFileText& file) {
  ListSources sources;
  sources.machine = ReadPolicyValue(PolicyScope::Machine, setting.policy);
  sources.user = ReadPolicyValue(PolicyScope::User, setting.policy);
  sources.file = IniSectionValues(file.decoded.text, setting.section);
  return DecideSetting(setting, sources);
}

ListDecision ReadSettingDecision(const ListSetting& setting) {
  return ReadSettingDecision(setting, ReadSettingsFileText());
}

std::vector<std::string> ReadSetting(const ListSetting& setting) { return ReadSettingDecision(setting).value; }

IntDecision ReadSettingDecision(const IntSetting& setting) {
  return DecideSetting(setting, ReadSettingSources(setting.section, setting.key, setting.policy));
}

TextDecision ReadSettingDecision(const TextSetting& setting) {
  if (setting.personsWords) return ReadSettingDecision(setting, ReadSettingsFileText());
  return DecideSetting(setting, ReadSettingSources(setting.section, setting.key, setting.policy));
}

std::int32_t ReadSetting(const IntSetting& setting) { return ReadSettingDecision(setting).value; }

std::string ReadSetting(const TextSetting& setting) { return ReadSettingDecision(setting).value; }

}  // namespace idlezarep
