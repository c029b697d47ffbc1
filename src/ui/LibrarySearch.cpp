// Apart from the rest of SystemLibrary.h, so that the small tools that call
// only this at start link nothing else of it.
#include "SystemLibrary.h"

namespace ui {

bool SearchSystemFolderOnly() {
  using SetDefaultDirectories = BOOL(WINAPI*)(DWORD);
  const auto set = SystemProc<SetDefaultDirectories>(::GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
  return set && set(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace ui
