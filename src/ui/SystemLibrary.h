#pragma once
// Libraries of Windows itself that the program loads when it first needs
// them (shell32, shcore). They come from the system folder only and stay
// loaded for the life of the process.
#include <windows.h>

namespace ui {

// The load with the system-folder search flag (LoadLibraryExW with `flags`).
// A seam: tests stand in a Windows that refuses the flag.
using SystemFlaggedLoad = HMODULE (*)(const wchar_t* fileName, DWORD flags);
HMODULE LoadWithSystemFlag(const wchar_t* fileName, DWORD flags);

// Loads `fileName` from the system folder; never from the program's folder,
// the current directory or PATH. Windows 7 and Vista without update
// KB2533623 refuse the search flag (ERROR_INVALID_PARAMETER); there the
// library is loaded by its full path in the system folder instead. Null when
// it cannot be loaded. The caller keeps the module and never frees it: code
// that runs while the process ends may still call into it.
HMODULE LoadSystemLibrary(const wchar_t* fileName, SystemFlaggedLoad flaggedLoad = LoadWithSystemFlag);

// From now on, what Windows or the program loads by a bare name comes from
// the system folder only, never from the program's folder, the current
// directory or PATH (full paths, such as the hook libraries', load as
// given). Called first thing at start. SetDefaultDllDirectories is looked
// up at run time: Windows 7 and Vista have it only with update KB2533623.
// False where the system has no such call or refuses it.
bool SearchSystemFolderOnly();

// An export as a typed function pointer; null when the module or the export
// is missing.
template <typename Proc>
Proc SystemProc(HMODULE module, const char* name) {
  return module ? reinterpret_cast<Proc>(reinterpret_cast<void*>(::GetProcAddress(module, name))) : nullptr;
}

}  // namespace ui
