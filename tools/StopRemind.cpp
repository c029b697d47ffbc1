// StopRemind: asks the running IdleZarep to quit and waits until it has ended.
// It is the way for a person, a script or an installer to stop the reminder.
//   StopRemind.exe                 the copy run from the IdleZarep.exe beside it
//   StopRemind.exe PATH [PATH...]  the copy run from one of these IdleZarep.exe
//                                  (full paths; setup's copy of it is told so)
// Only a main form whose process runs in this session from that file is asked:
// another program's window of the same name is passed over.
//   exit 0: it ended; 1: none was running; 2: it did not end in time (or bad usage).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ImagePath.h"
#include "ProgramWindow.h"
#include "common/PublicFunc.h"
#include "ui/Handles.h"
#include "ui/SystemLibrary.h"

namespace {

constexpr UINT kStopRemind = 0x0842;
constexpr DWORD kWaitMs = 10000;

enum ExitCode { kEnded = 0, kNotRunning = 1, kNotEnded = 2 };

int Say(int code, const char* line) {
  std::printf("%s\n", line);
  return code;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  ui::SearchSystemFolderOnly();
  std::vector<std::wstring> programs;
  for (int i = 1; i < argc; ++i) {
    std::wstring path = idlezarep::WithoutLongPathPrefix(argv[i]);
    if (!idlezarep::IsFullPath(path))
      return Say(kNotEnded, "usage: StopRemind.exe [full path of IdleZarep.exe ...]  (none: the one beside it)");
    programs.push_back(std::move(path));
  }
  if (programs.empty()) programs.push_back(idlezarep::ExecutableFolderW() + L"IdleZarep.exe");

  const idlezarep::ProgramWindow found = idlezarep::FindProgramWindow(programs);
  if (!found.window)
    return Say(kNotRunning, found.impostors ? "IdleZarep is not running (a window of its name is another program's)."
                                            : "IdleZarep is not running.");

  // Opened before posting, so an end that comes at once is not missed.
  ui::KernelHandle process(::OpenProcess(SYNCHRONIZE, FALSE, found.processId));
  if (!process) return Say(kNotEnded, "IdleZarep is running but could not be reached; it was not stopped.");
  if (!::PostMessageW(found.window, kStopRemind, 0, 0))
    return Say(kNotEnded, "IdleZarep is running but did not take the stop request; it was not stopped.");

  if (::WaitForSingleObject(process.get(), kWaitMs) != WAIT_OBJECT_0)
    return Say(kNotEnded, "IdleZarep did not stop within 10 seconds.");
  return Say(kEnded, "IdleZarep has stopped.");
}
