#include "SecondStart.h"

#include <windows.h>

#include "CommandLine.h"
#include "RequestSender.h"
#include "ui/SystemLibrary.h"
#include "ui/Text.h"

namespace idlezarep {

// A plain start has no arguments, and then shell32 stays unloaded: it is
// large, and the program loads it only when a reminder asks.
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

// Without a window or a box: scripts must not wait on it.
int HandToRunningCopy(const Request& request) {
  const HandedRequest handed = HandRequest(request);
  switch (handed.outcome) {
    case HandedRequest::NoCopy:
      return kNoCopyRunning;
    case HandedRequest::NoAnswer:
      return kRequestNotTaken;
    case HandedRequest::Answered:
      break;
  }
  return handed.answer == kTaken ? kRequestTaken : kRequestNotTaken;
}

}  // namespace idlezarep
