#include "SecondStart.h"

#include <windows.h>

#include <exception>
#include <memory>

#include "CommandLine.h"
#include "ProgramStatus.h"
#include "ProgramWindow.h"
#include "RequestSender.h"
#include "popup/PopupScreen.h"
#include "popup/ProgramPopup.h"
#include "texts/DisplayLanguages.h"
#include "texts/ProgramTexts.h"
#include "ui/Handles.h"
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

namespace {

// The person who asked for the state gets an answer even with no copy
// running: a popup in the reminders' look, and this start ends once it has
// gone. A popup that cannot be shown (no screen) ends it at once.
void SayNotRunning() {
  const ui::ComApartment apartment;  // the popup's accessible objects live in it
  TRemindPop* pop = nullptr;
  std::unique_ptr<ui::Component> root;
  try {
    root = LoadProgramPopup(pop);
  } catch (const std::exception&) {
    return;  // a damaged executable: the exit code still says it
  }
  // In the language and on the monitor the running copy would choose.
  const Language language = PopupLanguageSetting();
  pop->SetMonitorChoice(PopupMonitorSetting());
  pop->SetTextLanguage(language);
  pop->ShowRemind(0, ReminderTitleIn(language), StatusWordsIn(language).notRunning);
  MSG message{};
  while (pop->PopCount() > 0 && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

}  // namespace

// Without a window or a box, but for the state the person asked to see:
// scripts must not wait on it.
int HandToRunningCopy(const Request& request) {
  const HandedRequest handed = HandRequest(request, OwnExecutablePath());
  switch (handed.outcome) {
    case HandedRequest::NoCopy:
      if (request.kind == RequestKind::Status) SayNotRunning();
      return kNoCopyRunning;
    case HandedRequest::NoAnswer:
      return kRequestNotTaken;
    case HandedRequest::Answered:
      break;
  }
  return handed.answer == kTaken ? kRequestTaken : kRequestNotTaken;
}

}  // namespace idlezarep
