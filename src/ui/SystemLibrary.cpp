#include "SystemLibrary.h"

#include <string>

namespace ui {

HMODULE LoadWithSystemFlag(const wchar_t* fileName, DWORD flags) { return ::LoadLibraryExW(fileName, nullptr, flags); }

HMODULE LoadSystemLibrary(const wchar_t* fileName, SystemFlaggedLoad flaggedLoad) {
  HMODULE module = flaggedLoad(fileName, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module) return module;
  // Any other failure is final: the flag searched the system folder.
  if (::GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
  wchar_t folder[MAX_PATH];
  const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\" + fileName;
  // A full path is not searched for; the altered search order takes the
  // library's own dependencies from the system folder too.
  return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace ui
