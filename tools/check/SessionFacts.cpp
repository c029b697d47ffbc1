#include "SessionFacts.h"

#include <windows.h>
#include <wtsapi32.h>

#include <optional>

#include "DisplayNotifications.h"
#include "Output.h"
#include "SystemFacts.h"
#include "ui/SystemLibrary.h"
#include "ui/UtilityWindow.h"

namespace check {

namespace {

// WTSSessionInfoEx and its answer, as the Windows SDK declares them (Windows
// 7 and later); MinGW-w64's wtsapi32.h does not have them.
constexpr int kSessionInfoEx = 25;
constexpr LONG kSessionStateLock = 0, kSessionStateUnlock = 1;
struct SessionInfoExLevel1 {
  ULONG SessionId;
  WTS_CONNECTSTATE_CLASS SessionState;
  LONG SessionFlags;
  WCHAR WinStationName[33];
  WCHAR UserName[21];
  WCHAR DomainName[18];
  LARGE_INTEGER LogonTime, ConnectTime, DisconnectTime, LastInputTime, CurrentTime;
  DWORD IncomingBytes, OutgoingBytes, IncomingFrames, OutgoingFrames, IncomingCompressedBytes, OutgoingCompressedBytes;
};
struct SessionInfoEx {
  DWORD Level;
  SessionInfoExLevel1 Level1;
};

const char* ConnectStateName(WTS_CONNECTSTATE_CLASS state) {
  switch (state) {
    case WTSActive:
      return "WTSActive";
    case WTSConnected:
      return "WTSConnected";
    case WTSDisconnected:
      return "WTSDisconnected";
    case WTSIdle:
      return "WTSIdle";
    default:
      return "another state";
  }
}

}  // namespace

void ReportSessionLock() {
  using Query = BOOL(WINAPI*)(HANDLE, DWORD, int, LPWSTR*, DWORD*);
  using Free = void(WINAPI*)(PVOID);
  const HMODULE wts = ui::LoadSystemLibrary(L"wtsapi32.dll");
  const auto query = ui::SystemProc<Query>(wts, "WTSQuerySessionInformationW");
  const auto release = ui::SystemProc<Free>(wts, "WTSFreeMemory");
  if (!query || !release) {
    Fact("Session", kNotAvailable, "WTSQuerySessionInformationW", "missing");
    return;
  }
  LPWSTR buffer = nullptr;
  DWORD size = 0;
  if (!query(WTS_CURRENT_SERVER_HANDLE, WTS_CURRENT_SESSION, kSessionInfoEx, &buffer, &size)) {
    const DWORD error = ::GetLastError();
    Fact("Session", error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_PARAMETER ? kNotAvailable : "unknown",
         "WTSQuerySessionInformationW(WTSSessionInfoEx)", Format("failed, error %lu", error));
    return;
  }
  SessionInfoEx info{};
  if (buffer && size >= sizeof info) memcpy(&info, buffer, sizeof info);
  release(buffer);
  if (!buffer || size < sizeof info || info.Level != 1) {
    Fact("Session", "unknown", "WTSQuerySessionInformationW(WTSSessionInfoEx)",
         Format("%lu bytes, level %lu", size, info.Level));
    return;
  }
  const SessionInfoExLevel1& session = info.Level1;
  // Windows 7 and Server 2008 R2 swap the two values, as the function's
  // documentation says.
  const WindowsVersion version = ReadWindowsVersion();
  const bool swapped = version.known && version.major == 6 && version.minor == 1;
  const LONG locked = swapped ? kSessionStateUnlock : kSessionStateLock;
  const LONG unlocked = swapped ? kSessionStateLock : kSessionStateUnlock;
  const char* lock = session.SessionFlags == locked     ? "locked"
                     : session.SessionFlags == unlocked ? "not locked"
                                                        : "lock state unknown";
  Fact(
      "Session",
      Format("%s, %s", lock, session.SessionState == WTSActive ? "connected" : "not active at the console or remotely"),
      "WTSQuerySessionInformationW(WTSSessionInfoEx)",
      Format("session %lu, %s, SessionFlags %ld%s", session.SessionId, ConnectStateName(session.SessionState),
             session.SessionFlags, swapped ? " (Windows 7: 0 is unlocked)" : ""));
}

// The display's state as the program learns it: a registration for the
// session's display status delivers the current value at once, as a
// WM_POWERBROADCAST, and each change after it.
void ReportDisplay() {
  std::optional<idlezarep::DisplayState> state;
  const idlezarep::DisplayNotifications* display = nullptr;
  ui::UtilityWindow window;
  if (!window.Create([&](ui::Message& message) {
        if (message.Msg == WM_POWERBROADCAST && display && !state)
          state = display->StateFrom(message.WParam, message.LParam);
        message.Result = message.Msg == WM_POWERBROADCAST
                             ? TRUE
                             : ::DefWindowProcW(window.Handle(), message.Msg, message.WParam, message.LParam);
      })) {
    Fact("Display", "unknown", "RegisterPowerSettingNotification", "no window to register");
    return;
  }
  const idlezarep::DisplayNotifications notifications(window.Handle());
  display = &notifications;
  if (!notifications.Setting()) {
    Fact("Display", kNotAvailable, "RegisterPowerSettingNotification",
         "refused for GUID_SESSION_DISPLAY_STATUS and GUID_CONSOLE_DISPLAY_STATE");
    return;
  }
  const char* setting = *notifications.Setting() == idlezarep::kSessionDisplayStatus ? "GUID_SESSION_DISPLAY_STATUS"
                                                                                     : "GUID_CONSOLE_DISPLAY_STATE";
  const ULONGLONG deadline = ::GetTickCount64() + 1000;
  while (!state && ::GetTickCount64() < deadline) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - ::GetTickCount64()), QS_ALLINPUT);
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
  }
  display = nullptr;
  if (!state) {
    Fact("Display", "unknown: no notification within 1 s", "RegisterPowerSettingNotification",
         Format("%s registered", setting));
    return;
  }
  const char* name = *state == idlezarep::DisplayState::Off  ? "off: the time counts as a break"
                     : *state == idlezarep::DisplayState::On ? "on"
                                                             : "dimmed (on)";
  Fact("Display", name, Format("WM_POWERBROADCAST(%s)", setting), Format("%u", static_cast<unsigned>(*state)));
}

}  // namespace check
