#pragma once
// Pieces the mouse and keyboard clients both use: loading a hook library,
// resolving its exports, showing their boxes and attaching to a block.
#include <windows.h>

#include <string>

#include "ui/Handles.h"

namespace idlezarep::hooks {

// The load with the safe search flags (LoadLibraryExW with `flags`). A seam:
// tests stand in a Windows that refuses the flags.
using FlaggedLoad = HMODULE (*)(const wchar_t* fileName, DWORD flags);
HMODULE LoadWithSearchFlags(const wchar_t* fileName, DWORD flags);

// Loads a hook library, named in UTF-8, from the program's own folder or the
// system folder only; never from the current directory or PATH, where a
// planted file could wait. Windows 7 and Vista without update KB2533623
// refuse the search flags (ERROR_INVALID_PARAMETER); there the library is
// loaded by its full path in the program's folder instead. Null when it
// cannot be loaded.
HMODULE LoadHookLibrary(const std::string& fileName, FlaggedLoad flaggedLoad = LoadWithSearchFlags);

// Loads `fileName` (UTF-8) by its full path inside `folder`, or as given
// when it is a full path itself (see HookLibraryPath.h); searches nowhere.
HMODULE LoadFromFolder(const std::wstring& folder, const std::string& fileName);

// An export as a typed function pointer; null when the library lacks it.
template <typename Proc>
Proc ProcAddress(HMODULE module, const char* name) {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// Every box of the clients: no owner window, OK, the error icon, also for "Info".
void ShowHookBox(const char* text, const char* title);

// Opens the named block and maps it, showing a box for each step that
// fails. Afterwards `view` holds the block, or nothing and `mapping` is
// closed too. While `attaching` is set (an earlier attempt's box is open
// and its loop dispatches further messages) it does nothing, so boxes do
// not pile up inside each other. A block that is not the program's own
// (BlockTrust.h: another program made it first under the library's name)
// is neither mapped nor read, and sets `refused`, without a box: no
// further attempt is made while it is set (the client clears it when it
// stops), so another program's block costs nothing per notification.
void AttachSharedBlock(const char* mappingName, bool& attaching, bool& refused, ui::KernelHandle& mapping,
                       ui::MappedView& view);

}  // namespace idlezarep::hooks
