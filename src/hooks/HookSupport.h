#pragma once
// Pieces the mouse and keyboard clients both use: loading a hook library,
// resolving its exports, showing their boxes and attaching to a block.
#include <windows.h>

#include <string>

#include "ui/Handles.h"

namespace idlezarep::hooks {

// Loads a hook library from the program's own folder or the system folder
// only; never from the current directory or PATH, where a planted file
// could wait. Null when it cannot be loaded.
HMODULE LoadHookLibrary(const std::string& fileName);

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
// not pile up inside each other.
void AttachSharedBlock(const char* mappingName, bool& attaching, ui::KernelHandle& mapping, ui::MappedView& view);

}  // namespace idlezarep::hooks
