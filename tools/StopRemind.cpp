// StopRemind: asks the running IdleZarep to quit and waits until it has ended.
// It is the way for a person, a script or an installer to stop the reminder.
//   exit 0: it ended; 1: none was running; 2: it did not end in time (or bad usage).
#include <windows.h>

#include <cstdio>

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

int main(int argc, char**) {
  ui::SearchSystemFolderOnly();
  if (argc > 1) return Say(kNotEnded, "usage: StopRemind.exe  (no arguments: stops the running IdleZarep)");

  HWND window = ::FindWindowW(L"TFmIdleZarep", L"FmIdleZarep");
  DWORD processId = 0;
  if (window) ::GetWindowThreadProcessId(window, &processId);
  if (processId == 0) return Say(kNotRunning, "IdleZarep is not running.");

  // Opened before posting, so an end that comes at once is not missed.
  ui::KernelHandle process(::OpenProcess(SYNCHRONIZE, FALSE, processId));
  if (!process) return Say(kNotEnded, "IdleZarep is running but could not be reached; it was not stopped.");
  if (!::PostMessageW(window, kStopRemind, 0, 0))
    return Say(kNotEnded, "IdleZarep is running but did not take the stop request; it was not stopped.");

  if (::WaitForSingleObject(process.get(), kWaitMs) != WAIT_OBJECT_0)
    return Say(kNotEnded, "IdleZarep did not stop within 10 seconds.");
  return Say(kEnded, "IdleZarep has stopped.");
}
