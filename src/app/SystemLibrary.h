#pragma once
// Windows' own libraries that the program needs only now and then (COM,
// Media Foundation): loaded from the system folder the first time they are
// asked for, never from the program's folder, the current directory or PATH.
#include <windows.h>

namespace idlezarep {

// Loads `fileName` (a bare name such as L"ole32.dll") from the system folder.
// Windows 7 and Vista without update KB2533623 refuse the search flag; there
// the library is loaded by its full path in the system folder instead. The
// library is never freed: the caller keeps it for the program's life, since
// it is asked for again at the next reminder and freeing a system library
// during exit is a known cause of crashes. Null when it cannot be loaded.
HMODULE LoadSystemLibrary(const wchar_t* fileName);

}  // namespace idlezarep
