#pragma once
// Where a hook library is looked for when Windows refuses the safe search
// flags: the program's own folder, by full path. No <windows.h>: the rule is
// tested natively.
#include <string>
#include <string_view>

namespace idlezarep::hooks {

// True for a path that names one file whatever the current directory and
// drive are: "C:\x.dll", "C:/x.dll", "\\server\share\x.dll", "\\?\C:\x.dll".
// "C:x.dll" (relative to drive C's current directory) and "\x.dll" (on the
// current drive) are not.
bool IsFullPath(std::wstring_view path);

// The full path from which to load the library `fileName`: a full path as
// given, any other name inside `programFolder`. Empty when no full path can be
// made (an empty name, a drive-relative name, a folder that is not a full
// path), so that nothing is ever searched for in the current directory or on
// PATH.
std::wstring HookLibraryPath(std::wstring_view programFolder, std::wstring_view fileName);

}  // namespace idlezarep::hooks
