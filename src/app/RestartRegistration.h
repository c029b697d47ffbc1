#pragma once
// Asks Windows to start the program again when it went without being asked
// to: after an update's restart of the computer (when the person lets
// Windows restart their apps) and, with the person's consent, after a crash
// or a hang that Windows Error Reporting sees. Windows restarts only a
// program that ran at least a minute.
#include <windows.h>

#include <functional>

namespace idlezarep {

// kernel32's RegisterApplicationRestart (Windows Vista and later).
using RestartRegistrar = HRESULT(WINAPI*)(PCWSTR commandLine, DWORD flags);

// The arguments Windows starts the restarted program with: a plain start
// (CommandLine.h), so a restart never carries a pause or a request, and the
// single-instance marker keeps it from making a second copy.
inline constexpr wchar_t kRestartArguments[] = L"--restarted";
// None of RESTART_NO_CRASH, _NO_HANG, _NO_PATCH, _NO_REBOOT: back in every
// case Windows offers.
inline constexpr DWORD kRestartFlags = 0;

// Registers the running copy; false when this Windows lacks the function or
// refused. Nothing to undo: the registration ends with the process.
bool RegisterForRestart();

// Replaces the lookup of the function (a seam: Wine's is a stub that
// records nothing); an empty hook brings the real lookup back.
void SetRestartRegistrarHook(std::function<RestartRegistrar()> hook);

}  // namespace idlezarep
