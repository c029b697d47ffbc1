// The program's first step at start, SearchSystemFolderOnly, in a process of
// its own (it changes the whole process): beside this test lie two copies of
// a small library, stand-in-a.dll and stand-in-b.dll. Before the call a bare
// name finds a library in the program's folder (a); after it, it does not
// (b): what Windows loads by name on the program's behalf comes from the
// system folder only. Exit 0 when both hold.
#include <windows.h>

#include <cstdio>

#include "ui/SystemLibrary.h"

int main() {
  if (!::LoadLibraryW(L"stand-in-a.dll")) {
    std::printf("FAIL: before the call, a library beside the program was not found by its name\n");
    return 1;
  }
  if (!ui::SearchSystemFolderOnly()) {
    std::printf("FAIL: SetDefaultDllDirectories is missing or refused the system folder\n");
    return 1;
  }
  if (::LoadLibraryW(L"stand-in-b.dll")) {
    std::printf("FAIL: after the call, a library beside the program was still loaded by its name\n");
    return 1;
  }
  if (!::LoadLibraryW(L"shcore.dll")) {
    std::printf("FAIL: after the call, a system library was not found by its name\n");
    return 1;
  }
  std::printf("PASS\n");
  return 0;
}
