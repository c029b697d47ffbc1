#pragma once
// Routines shared by the program's units.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Settings.h"
#include "SettingsReread.h"
#include "texts/TextDecoder.h"

namespace idlezarep {

// The settings file, beside the executable.
inline constexpr std::string_view kSettingsFileName = "LastCondition.ini";

// The value of `key` in `section` of the INI file `fileName` (default
// "LastCondition.ini") in the executable's own folder, whatever the working
// directory is. Empty when the file, section or key is missing. Reads only.
// Names and the value are UTF-8; the file is found and read through the wide
// functions, so a folder name outside the system's code page still works.
std::string ReadIniString(std::string_view section, std::string_view key, std::string_view fileName = {});

// The settings file as the program decodes it itself, for the words people
// write in it (TextDecoder.h). A file larger than this is not read for them.
inline constexpr std::uint64_t kLargestSettingsFile = std::uint64_t{1024} * 1024;
struct SettingsFileText {
  enum class State { Missing, Unreadable, TooLarge, Read } state = State::Missing;
  std::uint32_t error = 0;  // the system's error, when unreadable
  std::uint64_t size = 0;   // in bytes, when found
  DecodedText decoded;      // empty unless read
};
// Reads LastCondition.ini beside the executable: its bytes, through the wide
// functions, shared with any writer.
SettingsFileText ReadSettingsFileText();

// A setting as its sources decide it now (Settings.h): the machine's
// policy, the user's policy, the settings file, the default.
std::int32_t ReadSetting(const IntSetting& setting);
std::string ReadSetting(const TextSetting& setting);
std::vector<std::string> ReadSetting(const ListSetting& setting);
// The same with the source that decided and the raw value, for the check.
IntDecision ReadSettingDecision(const IntSetting& setting);
TextDecision ReadSettingDecision(const TextSetting& setting);
ListDecision ReadSettingDecision(const ListSetting& setting);
// The person's words from a file read once for all of them.
TextDecision ReadSettingDecision(const TextSetting& setting, const SettingsFileText& file);
ListDecision ReadSettingDecision(const ListSetting& setting, const SettingsFileText& file);

// The settings file's full path.
std::wstring SettingsFilePath();

// The file's stamp (GetFileAttributesExW, one call): missing when it cannot
// be read or is a folder.
FileStamp ReadFileStamp(const std::wstring& path);

// What each source holds for the setting of that section, key and policy
// value name (empty: none).
SettingSources ReadSettingSources(std::string_view section, std::string_view key, std::string_view policy);

// The folder of the running executable, with its closing delimiter, as the
// system spells it (any length, any characters).
std::wstring ExecutableFolderW();

// The same folder in UTF-8.
std::string ExecutableFolder();

}  // namespace idlezarep
