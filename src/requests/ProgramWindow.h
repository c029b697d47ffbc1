#pragma once
// Finding the running copy's main form. Any program can make a window of
// the same class and text, so a window counts only when its process runs
// in this session from the very IdleZarep.exe that the caller belongs with:
// a start with a request, its own file; StopRemind.exe and the check tool,
// the one beside them; setup, the one in its folder.
#include <windows.h>

#include <string>
#include <vector>

namespace idlezarep {

// This process's own executable, by its full path; empty when unknown.
std::wstring OwnExecutablePath();

// Whether two full paths name the same file: without regard to case, as
// the file system compares names, each in its long form (a short 8.3 name
// and the "\\?\" prefix spell the same file).
bool SameFile(const std::wstring& a, const std::wstring& b);

// The full path of the executable that process `processId` runs; empty when
// it cannot be read.
std::wstring ProcessImagePath(DWORD processId);

struct ProgramWindow {
  HWND window = nullptr;
  DWORD processId = 0;
  // Windows of the main form's class and text passed over: other programs'.
  int impostors = 0;
};

// The first main form on this desktop whose process runs in this session
// from one of `programPaths`; none (a null window) when there is no such
// window.
ProgramWindow FindProgramWindow(const std::vector<std::wstring>& programPaths);

}  // namespace idlezarep
