#pragma once
// Paths of programs as Windows gives them, compared as the file system
// compares names. No <windows.h>: built and tested natively.
#include <string>
#include <string_view>

namespace idlezarep {

// `path` without the "\\?\" (or "\\?\UNC\") prefix that lifts the length
// limit, so that both spellings of one file compare alike.
std::wstring WithoutLongPathPrefix(std::wstring_view path);

// A full path: a drive's ("C:\...") or a share's ("\\server\share\...").
// A relative path, a drive with no folder ("C:x") and the empty text are not.
bool IsFullPath(std::wstring_view path);

}  // namespace idlezarep
