// IdleZarep: one hidden instance per logon that reminds the person at the
// computer to rest after long stretches of use.
#include "Main.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "InstanceMarker.h"
#include "Registration.h"
#include "RequestSender.h"
#include "ui/Application.h"
#include "ui/Handles.h"
#include "ui/SystemLibrary.h"
#include "ui/Text.h"

namespace {

// The last error of creating the marker. A copy started with other rights
// (as administrator) holds a marker that this one may not open: that is a
// running copy too.
bool AnotherCopyRuns(DWORD error) { return error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED; }

// The arguments after the program's name, as the process got them (the
// wide command line: a GUI program has no console to read them from); none
// when they cannot be read. A plain start has none, and then shell32 stays
// unloaded: it is large, and the program loads it only when a reminder asks.
std::optional<std::vector<std::string>> StartArguments() {
  // The program's name, as the system splits it: quoted, or up to a blank.
  const wchar_t* rest = ::GetCommandLineW();
  if (*rest == L'"') {
    for (++rest; *rest && *rest != L'"';) ++rest;
    if (*rest) ++rest;
  } else {
    while (*rest && *rest != L' ' && *rest != L'\t') ++rest;
  }
  while (*rest == L' ' || *rest == L'\t') ++rest;
  if (!*rest) return std::vector<std::string>{};

  using SplitCommandLine = LPWSTR*(WINAPI*)(LPCWSTR, int*);
  const auto split = ui::SystemProc<SplitCommandLine>(ui::LoadSystemLibrary(L"shell32.dll"), "CommandLineToArgvW");
  int count = 0;
  LPWSTR* arguments = split ? split(::GetCommandLineW(), &count) : nullptr;
  if (!arguments) return std::nullopt;
  std::vector<std::string> found;
  for (int i = 1; i < count; ++i) found.push_back(ui::Narrow(arguments[i]));
  ::LocalFree(static_cast<HLOCAL>(arguments));
  return found;
}

// A start that carries a request hands it to the running copy and ends,
// without a window or a box: scripts must not wait on it.
int HandToRunningCopy(const idlezarep::Request& request) {
  const idlezarep::HandedRequest handed = idlezarep::HandRequest(request);
  switch (handed.outcome) {
    case idlezarep::HandedRequest::NoCopy:
      return idlezarep::kNoCopyRunning;
    case idlezarep::HandedRequest::NoAnswer:
      return idlezarep::kRequestNotTaken;
    case idlezarep::HandedRequest::Answered:
      break;
  }
  return handed.answer == idlezarep::kTaken ? idlezarep::kRequestTaken : idlezarep::kRequestNotTaken;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  ui::SearchSystemFolderOnly();
  // Read before the marker is made: a start with a request never becomes
  // the running copy, and one whose arguments cannot be read changes nothing.
  const auto arguments = StartArguments();
  if (!arguments) return idlezarep::kBadArguments;
  const idlezarep::StartCommand command = idlezarep::ReadCommandLine(*arguments);
  if (command.kind == idlezarep::StartCommand::Bad) return idlezarep::kBadArguments;
  if (command.kind == idlezarep::StartCommand::Hand) return HandToRunningCopy(command.request);

  // The name alone marks a running copy. The handle is deliberately not
  // kept, so nothing ever closes it: the name lasts until the process has
  // ended, when the system closes it.
  ::CreateMutexA(nullptr, FALSE, idlezarep::kInstanceMarker);
  if (AnotherCopyRuns(::GetLastError())) return 0;

  idlezarep::RegisterProgramClasses();
  ui::Application& app = ui::Application::Instance();
  app.Initialize();
  app.CreateForm<idlezarep::TFmIdleZarep>();
  app.SetShowMainForm(false);
  app.Run();
  return 0;
}
