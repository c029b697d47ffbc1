#pragma once
// Routines shared by the program's units.
#include <string>
#include <string_view>

namespace idlezarep {

// The value of `key` in `section` of the INI file `fileName` (default
// "LastCondition.ini") in the executable's own folder, whatever the working
// directory is. Empty when the file, section or key is missing. Reads only.
std::string ReadIniString(std::string_view section, std::string_view key, std::string_view fileName = {});

// The folder of the running executable, with its closing delimiter.
std::string ExecutableFolder();

}  // namespace idlezarep
