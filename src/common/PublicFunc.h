#pragma once
// Routines shared by the program's units.
#include <cstdint>
#include <string>
#include <string_view>

#include "Settings.h"
#include "SettingsReread.h"

namespace idlezarep {

// The settings file, beside the executable.
inline constexpr std::string_view kSettingsFileName = "LastCondition.ini";

// The value of `key` in `section` of the INI file `fileName` (default
// "LastCondition.ini") in the executable's own folder, whatever the working
// directory is. Empty when the file, section or key is missing. Reads only.
// Names and the value are UTF-8; the file is found and read through the wide
// functions, so a folder name outside the system's code page still works.
std::string ReadIniString(std::string_view section, std::string_view key, std::string_view fileName = {});

// A setting as its sources decide it now (Settings.h): the machine's
// policy, the user's policy, the settings file, the default.
std::int32_t ReadSetting(const IntSetting& setting);
std::string ReadSetting(const TextSetting& setting);
// The same with the source that decided and the raw value, for the check.
IntDecision ReadSettingDecision(const IntSetting& setting);
TextDecision ReadSettingDecision(const TextSetting& setting);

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
