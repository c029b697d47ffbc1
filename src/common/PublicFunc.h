#pragma once
// Routines shared by the program's units.
#include <cstdint>
#include <string>
#include <string_view>

#include "Settings.h"

namespace idlezarep {

// The settings file, beside the executable.
inline constexpr std::string_view kSettingsFileName = "LastCondition.ini";

// The value of `key` in `section` of the INI file `fileName` (default
// "LastCondition.ini") in the executable's own folder, whatever the working
// directory is. Empty when the file, section or key is missing. Reads only.
// Names and the value are UTF-8; the file is found and read through the wide
// functions, so a folder name outside the system's code page still works.
std::string ReadIniString(std::string_view section, std::string_view key, std::string_view fileName = {});

// A setting of the settings file as the program takes it at start.
std::int32_t ReadSetting(const IntSetting& setting);
std::string ReadSetting(const TextSetting& setting);

// The folder of the running executable, with its closing delimiter, as the
// system spells it (any length, any characters).
std::wstring ExecutableFolderW();

// The same folder in UTF-8.
std::string ExecutableFolder();

}  // namespace idlezarep
