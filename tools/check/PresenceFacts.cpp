#include "PresenceFacts.h"

#include <windows.h>
#include <shellapi.h>

#include <string_view>

#include "CallInProgress.h"
#include "CameraMonitor.h"
#include "CaptureSessions.h"
#include "ConsentStore.h"
#include "DoNotDisturb.h"
#include "Output.h"
#include "QuietPrograms.h"
#include "ui/Handles.h"
#include "ui/SystemLibrary.h"
#include "ui/Text.h"

namespace check {

namespace {

using idlezarep::BusyReason;
using idlezarep::DeviceUse;

const char* BusyText(BusyReason reason) {
  switch (reason) {
    case BusyReason::None:
      return "a reminder may come";
    case BusyReason::Soft:
      return "a reminder waits, at most until the next one is due";
    case BusyReason::Hard:
      return "a reminder waits as long as this lasts";
  }
  return "?";
}

const char* NotificationStateName(int state) {
  switch (state) {
    case QUNS_NOT_PRESENT:
      return "QUNS_NOT_PRESENT (screen saver, locked, or switched user)";
    case QUNS_BUSY:
      return "QUNS_BUSY (a full-screen program or presentation settings)";
    case QUNS_RUNNING_D3D_FULL_SCREEN:
      return "QUNS_RUNNING_D3D_FULL_SCREEN (exclusive full-screen Direct3D)";
    case QUNS_PRESENTATION_MODE:
      return "QUNS_PRESENTATION_MODE (presentation settings on)";
    case QUNS_ACCEPTS_NOTIFICATIONS:
      return "QUNS_ACCEPTS_NOTIFICATIONS";
    case QUNS_QUIET_TIME:
      return "QUNS_QUIET_TIME (the first hour after a first logon or an upgrade)";
    case QUNS_APP:
      return "QUNS_APP (a Windows Store app in full screen)";
    default:
      return "an undocumented value";
  }
}

std::string Rect(const RECT& r) { return Format("%ld,%ld-%ld,%ld", r.left, r.top, r.right, r.bottom); }

}  // namespace

const char* DeviceUseText(DeviceUse use) {
  switch (use) {
    case DeviceUse::InUse:
      return "in use";
    case DeviceUse::Free:
      return "free";
    case DeviceUse::Unknown:
      return "unknown";
  }
  return "?";
}

std::string ProcessName(unsigned long processId) {
  const ui::KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return {};
  wchar_t path[MAX_PATH * 4];
  DWORD length = ARRAYSIZE(path);
  if (!::QueryFullProcessImageNameW(process.get(), 0, path, &length)) return {};
  const std::wstring_view full(path, length);
  const auto slash = full.find_last_of(L"\\/");
  return ui::Narrow(slash == std::wstring_view::npos ? full : full.substr(slash + 1));
}

void ReportShell() {
  using Query = HRESULT(WINAPI*)(QUERY_USER_NOTIFICATION_STATE*);
  const auto query = ui::SystemProc<Query>(ui::LoadSystemLibrary(L"shell32.dll"), "SHQueryUserNotificationState");
  if (!query) {
    Fact("Shell notification state", kNotAvailable, "SHQueryUserNotificationState", "missing");
    return;
  }
  QUERY_USER_NOTIFICATION_STATE state = QUNS_ACCEPTS_NOTIFICATIONS;
  const HRESULT result = query(&state);
  const std::string raw = SUCCEEDED(result) ? Format("%d %s", static_cast<int>(state), NotificationStateName(state))
                                            : Format("failed, 0x%08lX", static_cast<unsigned long>(result));
  // Its busy and app answers count only where the foreground agrees: both
  // are shown, so that a disagreement can be seen.
  std::string answer = BusyText(idlezarep::ShellBusyReason(query));
  if (SUCCEEDED(result) && (state == QUNS_BUSY || state == QUNS_APP))
    answer += idlezarep::ForegroundCoversItsMonitor()
                  ? " (the foreground window agrees: it covers its monitor)"
                  : " (not counted: the foreground window does not cover its monitor)";
  Fact("Shell notification state", answer, "SHQueryUserNotificationState", raw);
}

void ReportForeground() {
  HWND window = ::GetForegroundWindow();
  if (!window) {
    Fact("Foreground window", "none", "GetForegroundWindow", "NULL");
    return;
  }
  DWORD processId = 0;
  ::GetWindowThreadProcessId(window, &processId);
  std::string program = ProcessName(processId);
  if (program.empty()) program = Format("process %lu (its name cannot be read)", static_cast<unsigned long>(processId));
  wchar_t className[256] = L"";
  ::GetClassNameW(window, className, ARRAYSIZE(className));
  const bool covers = idlezarep::ForegroundCoversItsMonitor();
  const bool maximised = ::IsZoomed(window) != FALSE;
  const bool shell = idlezarep::IsShellWindow(window);
  RECT bounds{};
  ::GetWindowRect(window, &bounds);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  Fact("Foreground window",
       Format("%s, %s%s, %s", program.c_str(), shell ? "the desktop or the shell's own window, " : "",
              maximised ? "maximised" : "not maximised",
              covers ? "covers its monitor: a reminder waits, at most until the next one is due"
                     : "does not cover its monitor"),
       "GetForegroundWindow",
       Format("0x%llX, class \"%s\", window %s, monitor %s, IsZoomed %d",
              static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)), ui::Narrow(className).c_str(),
              Rect(bounds).c_str(), Rect(monitor.rcMonitor).c_str(), maximised ? 1 : 0));
}

void ReportProgramInFront() {
  const idlezarep::ProgramInFront front = idlezarep::AskProgramInFront();
  if (!front.window) {
    Fact("Program in front", "none", "GetForegroundWindow", "NULL");
    return;
  }
  const std::string name = front.executable.empty() ? "a program whose name cannot be read" : front.executable;
  Fact("Program in front",
       front.quiet ? name + ", named by [Quiet] Programs: a reminder waits, at most until the next one is due"
                   : name + ", not named by [Quiet] Programs",
       "GetWindowThreadProcessId, QueryFullProcessImageNameW",
       Format("process %lu", static_cast<unsigned long>(front.processId)));
}

CallAnswers AskCallSources() {
  CallAnswers answers;
  answers.microphoneSessions = idlezarep::CaptureSessionsUse();
  answers.recordings = idlezarep::ListCaptureSessions(idlezarep::IgnoredCallPrograms());
  answers.cameraMonitorExists = idlezarep::CameraMonitorAvailable();
  if (answers.cameraMonitorExists) answers.cameraMonitor = idlezarep::CameraMonitorUse();
  const idlezarep::CallIgnoreList ignored = idlezarep::IgnoredCallPrograms();
  idlezarep::ConsentStoreReport microphone = idlezarep::ConsentStoreEntriesInUse(L"microphone", ignored);
  idlezarep::ConsentStoreReport camera = idlezarep::ConsentStoreEntriesInUse(L"webcam", ignored);
  answers.microphoneConsent = microphone.use;
  answers.microphoneEntries = std::move(microphone.entriesInUse);
  answers.microphoneIgnored = std::move(microphone.entriesIgnored);
  answers.cameraConsent = camera.use;
  answers.cameraEntries = std::move(camera.entriesInUse);
  answers.cameraIgnored = std::move(camera.entriesIgnored);
  // The program's own rule over these same answers: the consent store only
  // where the documented source cannot tell.
  answers.inCall = idlezarep::AnyDeviceInUse({
      .microphoneSessions = [&] { return answers.microphoneSessions; },
      .microphoneConsent = [&] { return answers.microphoneConsent; },
      .cameraMonitor = [&] { return answers.cameraMonitor; },
      .cameraConsent = [&] { return answers.cameraConsent; },
  });
  return answers;
}

std::string InUseSources(const CallAnswers& answers) {
  std::string sources;
  const auto add = [&](DeviceUse use, const char* name) {
    if (use == DeviceUse::InUse) sources += (sources.empty() ? "" : ", ") + std::string(name);
  };
  add(answers.microphoneSessions, "microphone (Core Audio)");
  add(answers.microphoneConsent, "microphone (consent store)");
  add(answers.cameraMonitor, "camera (Media Foundation)");
  add(answers.cameraConsent, "camera (consent store)");
  return sources.empty() ? "none" : sources;
}

namespace {

std::string EntryList(const std::vector<std::wstring>& entries) {
  std::string list;
  for (const std::wstring& entry : entries) list += (list.empty() ? "" : "; ") + ui::Narrow(entry);
  return list;
}

void ReportConsent(const char* label, const wchar_t* capability, DeviceUse use,
                   const std::vector<std::wstring>& entries, const std::vector<std::wstring>& ignored) {
  const std::string list = EntryList(entries);
  std::string raw = use == DeviceUse::Unknown ? "no such key" : list.empty() ? "no entry in use" : "in use: " + list;
  if (!ignored.empty()) raw += "; in use but ignored by [Calls] Ignore: " + EntryList(ignored);
  Fact(label, use == DeviceUse::Unknown ? std::string(kNotAvailable) : DeviceUseText(use),
       "ConsentStore\\" + ui::Narrow(capability), raw);
}

}  // namespace

void ReportCalls() {
  const CallAnswers answers = AskCallSources();
  Fact("Microphone, Core Audio", DeviceUseText(answers.microphoneSessions), "IAudioSessionManager2 capture sessions",
       answers.microphoneSessions == DeviceUse::Unknown
           ? "no answer (no session list, or Core Audio failed)"
           : Format("%zu active recording%s of other processes%s", answers.recordings.sessions.size(),
                    answers.recordings.sessions.size() == 1 ? "" : "s",
                    answers.recordings.complete ? "" : ", some devices unread"));
  int number = 0;
  for (const idlezarep::CaptureSession& recording : answers.recordings.sessions) {
    const idlezarep::CaptureSessionOwner& owner = recording.owner;
    Fact(Format("Recording %d", ++number),
         Format("%s, %s", owner.executable.empty() ? "a program whose name cannot be read" : owner.executable.c_str(),
                idlezarep::VerdictName(recording.verdict)),
         "IAudioSessionControl2",
         Format("process %lu, session %s", static_cast<unsigned long>(recording.processId),
                owner.sessionKnown ? Format("%lu", static_cast<unsigned long>(owner.sessionId)).c_str() : "unknown"));
  }
  Fact("Camera, Media Foundation",
       answers.cameraMonitorExists ? DeviceUseText(answers.cameraMonitor) : std::string(kNotAvailable),
       "MFCreateSensorActivityMonitor",
       !answers.cameraMonitorExists ? "missing"
       : answers.cameraMonitor == DeviceUse::InUse
           ? "a process of your session that [Calls] Ignore does not name streams"
       : answers.cameraMonitor == DeviceUse::Free ? "no process that counts streams"
                                                  : DeviceUseText(answers.cameraMonitor));
  ReportConsent("Microphone, consent store", L"microphone", answers.microphoneConsent, answers.microphoneEntries,
                answers.microphoneIgnored);
  ReportConsent("Camera, consent store", L"webcam", answers.cameraConsent, answers.cameraEntries,
                answers.cameraIgnored);
  Fact("Call or meeting", answers.inCall ? "yes: a reminder waits, at most until the next one is due" : "no",
       "the sources above", "in use: " + InUseSources(answers));
}

}  // namespace check
