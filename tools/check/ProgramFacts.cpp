#include "ProgramFacts.h"

#include <windows.h>

#include <string>
#include <vector>

#include "CaptureSessionRule.h"
#include "InstanceMarker.h"
#include "LastInput.h"
#include "Output.h"
#include "PresenceFacts.h"
#include "SystemClocks.h"
#include "WallClock.h"
#include "WorkingHours.h"
#include "common/PolicyValues.h"
#include "common/PublicFunc.h"
#include "hooks/BlockCheck.h"
#include "hooks/HookContract.h"
#include "popup/PopupPlacement.h"
#include "texts/DisplayLanguages.h"
#include "texts/LanguageTag.h"
#include "texts/TextRotation.h"
#include "ui/Handles.h"
#include "ui/Text.h"

namespace check {

namespace {

using idlezarep::IntSetting;

template <typename Setting>
std::string SettingLabel(const Setting& setting) {
  return "Setting " + std::string(setting.section) + "/" + std::string(setting.key);
}

// The API that read the deciding source, and its raw value.
void SettingFact(const std::string& label, const std::string& value, const idlezarep::Decision& decision) {
  const bool policy = decision.source == idlezarep::SettingSource::MachinePolicy ||
                      decision.source == idlezarep::SettingSource::UserPolicy;
  Fact(label, idlezarep::DescribeDecision(value, decision), policy ? "RegQueryValueExW" : "GetPrivateProfileStringW",
       decision.raw);
}

// The language the reminders speak, as the program resolves the setting,
// with the display languages that Auto follows.
void ReportLanguage() {
  const idlezarep::TextDecision setting = idlezarep::ReadSettingDecision(idlezarep::kPopupLanguage);
  const std::vector<std::string> display = idlezarep::PreferredUiLanguages();
  std::string value(idlezarep::LanguageTag(idlezarep::ResolvePopupLanguage(setting.value, display)));
  if (idlezarep::IsAutoLanguage(setting.value)) {
    std::string shown;
    for (const std::string& tag : display) shown += (shown.empty() ? "" : ", ") + tag;
    value += " (Auto: Windows display languages " + (shown.empty() ? std::string("unknown") : shown) + ")";
  }
  SettingFact(SettingLabel(idlezarep::kPopupLanguage), value, setting);
}

void ReportSetting(const IntSetting& setting) {
  const idlezarep::IntDecision decision = idlezarep::ReadSettingDecision(setting);
  SettingFact(SettingLabel(setting), Format("%d", static_cast<int>(decision.value)), decision);
}

// The API that read the person's words: the program's own decoder, with the
// encoding it found, or a policy value.
std::string WordsApi(const idlezarep::Decision& decision, const idlezarep::SettingsFileText& file) {
  using State = idlezarep::SettingsFileText::State;
  if (decision.source == idlezarep::SettingSource::MachinePolicy ||
      decision.source == idlezarep::SettingSource::UserPolicy)
    return "RegQueryValueExW";
  switch (file.state) {
    case State::Missing:
      return "ReadFile, no file";
    case State::Unreadable:
      return Format("ReadFile, error %lu", static_cast<unsigned long>(file.error));
    case State::TooLarge:
      return Format("ReadFile, %llu bytes: larger than %llu, not read", static_cast<unsigned long long>(file.size),
                    static_cast<unsigned long long>(idlezarep::kLargestSettingsFile));
    case State::Read:
      break;
  }
  std::string encoding = idlezarep::EncodingName(file.decoded.encoding);
  if (file.decoded.encoding == idlezarep::TextEncoding::Ansi) encoding += Format(" (code page %u)", ::GetACP());
  return "ReadFile, " + encoding;
}

void ReportPersonsWords() {
  const idlezarep::SettingsFileText file = idlezarep::ReadSettingsFileText();
  const idlezarep::TextDecision title = idlezarep::ReadSettingDecision(idlezarep::kPopupTitle, file);
  const bool ownTitle = idlezarep::IsBlankText(title.value);
  Fact(SettingLabel(idlezarep::kPopupTitle),
       idlezarep::DescribeDecision(ownTitle ? "the program's own" : "\"" + title.value + "\"", title),
       WordsApi(title, file), title.raw);

  const idlezarep::ListDecision texts = idlezarep::ReadSettingDecision(idlezarep::kTexts, file);
  std::string list;
  int count = 0;
  for (const std::string& text : texts.value) {
    if (idlezarep::IsBlankText(text)) continue;
    list += (count++ == 0 ? "" : "; ") + ("\"" + text + "\"");
  }
  const std::string answer = count == 0   ? "the program's own"
                             : count == 1 ? "1 text: " + list
                                          : Format("%d texts, in turn: ", count) + list;
  Fact("Setting " + std::string(idlezarep::kTexts.section), idlezarep::DescribeDecision(answer, texts),
       WordsApi(texts, file), texts.raw.empty() ? "no [Texts] section" : texts.raw);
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
  const std::string machine = idlezarep::PolicyKeyState(idlezarep::PolicyScope::Machine);
  const std::string user = idlezarep::PolicyKeyState(idlezarep::PolicyScope::User);
  const bool policies = machine == "present" || user == "present";
  Fact("Settings file",
       present    ? "present"
       : policies ? "missing: every setting without a policy has its default"
                  : "missing: every setting has its default",
       "GetFileAttributesW", ui::Narrow(path));
  const std::string key(idlezarep::kPolicyKeyPath);
  Fact("Policies",
       machine == "present" ? (user == "present" ? "for the machine and for the user" : "for the machine")
       : user == "present"  ? "for the user"
                            : "none",
       "RegOpenKeyExW", "HKLM\\" + key + ": " + machine + "; HKCU\\" + key + ": " + user);
  ReportSetting(idlezarep::kWorkTimeRemind);
  ReportSetting(idlezarep::kRestTimeRemind);

  const idlezarep::TextDecision ignore = idlezarep::ReadSettingDecision(idlezarep::kCallsIgnore);
  std::string names;
  const idlezarep::CallIgnoreList ignored(ignore.value);
  for (const std::string& name : ignored.Names()) names += (names.empty() ? "" : "; ") + name;
  SettingFact(SettingLabel(idlezarep::kCallsIgnore), names.empty() ? "none" : names, ignore);

  const idlezarep::TextDecision monitor = idlezarep::ReadSettingDecision(idlezarep::kPopupMonitor);
  const bool active = idlezarep::PopupMonitorFromText(monitor.value) == idlezarep::PopupMonitor::Active;
  SettingFact(SettingLabel(idlezarep::kPopupMonitor), active ? "Active" : "Primary", monitor);

  ReportLanguage();
  ReportSetting(idlezarep::kQuietDoNotDisturb);
  ReportPersonsWords();
  ReportSetting(idlezarep::kRepeatRemind);
  ReportHours();

  const idlezarep::TextDecision quiet = idlezarep::ReadSettingDecision(idlezarep::kQuietPrograms);
  std::string programs;
  const idlezarep::CallIgnoreList named(quiet.value);
  for (const std::string& name : named.Names()) programs += (programs.empty() ? "" : "; ") + name;
  SettingFact(SettingLabel(idlezarep::kQuietPrograms), programs.empty() ? "none" : programs, quiet);
}

// Each value as read, or why it was passed over; then whether now is inside.
void ReportHours() {
  const auto passedOver = [](idlezarep::TextDecision& decision, const std::string& problem) {
    if (!problem.empty()) decision.passedOver.push_back(problem + ", so the value is passed over");
  };
  idlezarep::TextDecision days = idlezarep::ReadSettingDecision(idlezarep::kHoursDays);
  idlezarep::TextDecision times = idlezarep::ReadSettingDecision(idlezarep::kHoursTimes);
  const idlezarep::WorkingHours hours{idlezarep::ReadDayList(days.value), idlezarep::ReadTimeList(times.value)};
  passedOver(days, hours.days.problem);
  passedOver(times, hours.times.problem);
  SettingFact(SettingLabel(idlezarep::kHoursDays), idlezarep::DescribeDays(hours.days.days), days);
  SettingFact(SettingLabel(idlezarep::kHoursTimes), idlezarep::DescribeTimes(hours.times.ranges), times);
  const idlezarep::LocalMoment now = idlezarep::LocalNow();
  Fact("Working hours now",
       idlezarep::InsideWorkingHours(hours, now) ? "inside: reminders may come"
                                                 : "outside: no reminder comes and none waits; use is still counted",
       "GetLocalTime", idlezarep::DescribeMoment(now));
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

// Each hook library's block, as the program and the libraries judge one
// that exists (hooks/BlockTrust.h): another program may have made it first
// under the library's name. Opened to read its security only.
void ReportHookBlocks() {
  const struct {
    const char* label;
    const char* name;
  } blocks[] = {{"Mouse block", idlezarep::MouseMappingName}, {"Keyboard block", idlezarep::KeyboardMappingName}};
  for (const auto& block : blocks) {
    const ui::KernelHandle mapping(::OpenFileMappingA(READ_CONTROL, FALSE, block.name));
    const DWORD error = mapping ? ERROR_SUCCESS : ::GetLastError();
    const std::string raw = Format("\"%s\": %s", block.name,
                                   mapping                         ? "exists"
                                   : error == ERROR_FILE_NOT_FOUND ? "does not exist"
                                                                   : Format("error %lu", error).c_str());
    if (!mapping) {
      Fact(block.label,
           error == ERROR_FILE_NOT_FOUND ? "none (no hook library enabled)"
                                         : "taken: it cannot be opened, and the hook library refuses it",
           "OpenFileMappingA", raw);
      continue;
    }
    const idlezarep::BlockVerdict verdict = idlezarep::CheckBlock(mapping.get());
    Fact(block.label,
         verdict == idlezarep::BlockVerdict::Ours
             ? "the program's own"
             : std::string("taken by another program: ") + idlezarep::BlockVerdictText(verdict) +
                   "; the hook library refuses it",
         "OpenFileMappingA, GetSecurityInfo", raw);
  }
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
