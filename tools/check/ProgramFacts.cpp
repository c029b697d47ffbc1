#include "ProgramFacts.h"

#include <windows.h>

#include <string>

#include "CaptureSessionRule.h"
#include "InstanceMarker.h"
#include "LastInput.h"
#include "Output.h"
#include "PresenceFacts.h"
#include "SystemClocks.h"
#include "common/PublicFunc.h"
#include "popup/PopupPlacement.h"
#include "ui/Handles.h"
#include "ui/Text.h"

namespace check {

namespace {

using idlezarep::IntSetting;

// Quoted for the line, so blanks and an empty value show.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

template <typename Setting>
std::string SettingLabel(const Setting& setting) {
  return "Setting " + std::string(setting.section) + "/" + std::string(setting.key);
}

void ReportSetting(const IntSetting& setting) {
  const std::string text = idlezarep::ReadIniString(setting.section, setting.key);
  const idlezarep::SettingValue value = idlezarep::ConvertSetting(setting, text);
  std::string answer = Format("%d", static_cast<int>(value.value));
  if (!value.fromFile)
    answer += text.empty() ? " (the default: no value in the file)" : " (the default: the value is not a whole number)";
  Fact(SettingLabel(setting), answer, "GetPrivateProfileStringW", Quoted(text));
}

}  // namespace

std::string Duration(unsigned long long milliseconds) {
  const unsigned long long seconds = milliseconds / 1000;
  const unsigned long long days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60;
  if (days > 0) return Format("%llu d %llu h %02llu min", days, hours, minutes);
  if (hours > 0) return Format("%llu h %02llu min %02llu s", hours, minutes, seconds % 60);
  if (minutes > 0) return Format("%llu min %02llu s", minutes, seconds % 60);
  return Format("%llu.%01llu s", seconds, milliseconds / 100 % 10);
}

void ReportSettings() {
  const std::wstring path = idlezarep::ExecutableFolderW() + ui::Widen(idlezarep::kSettingsFileName);
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  const bool present = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  Fact("Settings file", present ? "present" : "missing: every setting has its default", "GetFileAttributesW",
       ui::Narrow(path));
  ReportSetting(idlezarep::kWorkTimeRemind);
  ReportSetting(idlezarep::kRestTimeRemind);

  const std::string ignore = idlezarep::ReadSetting(idlezarep::kCallsIgnore);
  std::string names;
  const idlezarep::CallIgnoreList ignored(ignore);
  for (const std::string& name : ignored.Names()) names += (names.empty() ? "" : "; ") + name;
  Fact(SettingLabel(idlezarep::kCallsIgnore), names.empty() ? "none (the default)" : names, "GetPrivateProfileStringW",
       Quoted(ignore));

  const std::string monitor = idlezarep::ReadSetting(idlezarep::kPopupMonitor);
  const bool active = idlezarep::PopupMonitorFromText(monitor) == idlezarep::PopupMonitor::Active;
  Fact(SettingLabel(idlezarep::kPopupMonitor),
       active            ? "Active"
       : monitor.empty() ? "Primary (the default)"
                         : "Primary",
       "GetPrivateProfileStringW", Quoted(monitor));
  ReportSetting(idlezarep::kQuietDoNotDisturb);
}

void ReportRunningCopy() {
  // Opened, never created: a marker made here would keep the program from
  // starting while the check runs. A copy started with other rights (as
  // administrator) holds a marker that this one may not open.
  const ui::KernelHandle marker(::OpenMutexA(SYNCHRONIZE, FALSE, idlezarep::kInstanceMarker));
  const DWORD error = marker ? ERROR_SUCCESS : ::GetLastError();
  const bool running = marker || error == ERROR_ACCESS_DENIED;
  const std::string markerRaw = Format("\"%s\": %s", idlezarep::kInstanceMarker,
                                       marker                          ? "exists"
                                       : error == ERROR_ACCESS_DENIED  ? "exists, access denied (other rights)"
                                       : error == ERROR_FILE_NOT_FOUND ? "does not exist"
                                                                       : Format("error %lu", error).c_str());
  HWND window = ::FindWindowW(L"TFmIdleZarep", L"FmIdleZarep");
  DWORD processId = 0;
  if (window) ::GetWindowThreadProcessId(window, &processId);
  std::string answer = running ? "yes" : "no";
  if (processId != 0) {
    const std::string name = ProcessName(processId);
    answer += Format(", process %lu", static_cast<unsigned long>(processId)) + (name.empty() ? "" : " (" + name + ")");
  } else if (running) {
    answer += ", its window is not reachable from here";
  }
  Fact("IdleZarep running", answer, "OpenMutexA", markerRaw);
}

void ReportClocks() {
  const idlezarep::ClockReading now = idlezarep::ReadClocks();
  Fact("Since start-up", Duration(now.sinceStartMs), "GetTickCount64", Format("%llu ms", now.sinceStartMs));
  Fact("Awake since start-up", Duration(now.awakeMs), "QueryUnbiasedInterruptTime", Format("%llu ms", now.awakeMs));
  const unsigned long long asleep = now.sinceStartMs > now.awakeMs ? now.sinceStartMs - now.awakeMs : 0;
  Fact("Asleep since start-up", Duration(asleep), "GetTickCount64 - QueryUnbiasedInterruptTime",
       Format("%llu ms", asleep));
  if (!now.lastInputKnown) {
    Fact("Last input", "unknown", "GetLastInputInfo", "failed");
    return;
  }
  Fact("Last input", Duration(idlezarep::LastInputAge(now)) + " ago", "GetLastInputInfo",
       Format("dwTime %lu", static_cast<unsigned long>(now.lastInputMs)));
}

}  // namespace check
