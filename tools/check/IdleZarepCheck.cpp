// IdleZarepCheck: prints what IdleZarep would see on this machine now, one
// line per fact, each with the API that answered and its raw value, so that
// a person can paste it into a report. It changes nothing and writes no file.
//   IdleZarepCheck.exe                 the facts, once
//   IdleZarepCheck.exe --watch MINUTES  each change as it happens, with its time
// Exit code 0; 2 for arguments it does not understand.
#include <windows.h>

#include <string_view>

#include "CaptureSessions.h"
#include "Output.h"
#include "PauseFacts.h"
#include "PresenceFacts.h"
#include "ProgramFacts.h"
#include "QuietFacts.h"
#include "QuietPrograms.h"
#include "ScreenFacts.h"
#include "SessionFacts.h"
#include "StatusFacts.h"
#include "SystemFacts.h"
#include "Watch.h"
#include "WindowsQuiet.h"
#include "common/PublicFunc.h"
#include "common/StrToInt.h"
#include "ui/SystemLibrary.h"

namespace {

constexpr int kBadUsage = 2;
// A week: longer than anyone watches, short enough for one timer.
constexpr int kLongestWatchMinutes = 7 * 24 * 60;
constexpr char kUsage[] = "usage: IdleZarepCheck.exe [--watch MINUTES]  (MINUTES: 1 to 10080)";

int Usage(int code) {
  check::WriteLine(kUsage);
  return code;
}

// A whole number of minutes in range; 0 when the text is not one.
int WatchMinutes(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return 0;
  const int minutes = idlezarep::StrToIntDef(text, 0);
  return minutes >= 1 && minutes <= kLongestWatchMinutes ? minutes : 0;
}

void Header() {
  SYSTEMTIME time{};
  ::GetLocalTime(&time);
  check::WriteLine(check::Format("IdleZarep check %s (%d-bit), %04u-%02u-%02u %02u:%02u:%02u local time",
                                 IDLEZAREP_VERSION_TEXT, static_cast<int>(sizeof(void*) * 8), time.wYear, time.wMonth,
                                 time.wDay, time.wHour, time.wMinute, time.wSecond));
}

}  // namespace

int main(int argc, char** argv) {
  // As the program does at start.
  ui::SearchSystemFolderOnly();
  idlezarep::SetIgnoredCallPrograms(idlezarep::ReadSetting(idlezarep::kCallsIgnore));
  idlezarep::SetDoNotDisturbSetting(idlezarep::ReadSetting(idlezarep::kQuietDoNotDisturb));
  idlezarep::SetQuietPrograms(idlezarep::ReadSetting(idlezarep::kQuietPrograms));
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (argc == 2 && (first == "--help" || first == "-h" || first == "/?")) return Usage(0);
  if (argc == 3 && first == "--watch") {
    const int minutes = WatchMinutes(argv[2]);
    if (minutes == 0) return Usage(kBadUsage);
    Header();
    return check::Watch(minutes);
  }
  if (argc != 1) return Usage(kBadUsage);

  Header();
  check::ReportSystem();
  check::ReportSessionLock();
  check::ReportDisplay();
  check::ReportShell();
  check::ReportForeground();
  check::ReportProgramInFront();
  check::ReportWindowsQuiet();
  check::ReportCalls();
  check::ReportScreens();
  check::ReportSettings();
  check::ReportRunningCopy();
  check::ReportHookBlocks();
  check::ReportPause();
  check::ReportStatus();
  check::ReportClocks();
  return 0;
}
