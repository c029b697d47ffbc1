#include "SessionFacts.h"

#include <windows.h>
#include <wtsapi32.h>

#include <optional>

#include "DisplayNotifications.h"
#include "Output.h"
#include "SessionState.h"
#include "ui/UtilityWindow.h"

namespace check {

namespace {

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

// The program's own reading, which it makes at start.
void ReportSessionLock() {
  using Outcome = idlezarep::SessionStateAnswer::Outcome;
  const idlezarep::SessionStateAnswer session = idlezarep::AskSessionState();
  const char* api = "WTSQuerySessionInformationW(WTSSessionInfoEx)";
  switch (session.outcome) {
    case Outcome::Missing:
      Fact("Session", kNotAvailable, "WTSQuerySessionInformationW", "missing");
      return;
    case Outcome::Failed:
      Fact("Session",
           session.error == ERROR_NOT_SUPPORTED || session.error == ERROR_INVALID_PARAMETER ? kNotAvailable : "unknown",
           api, Format("failed, error %lu", session.error));
      return;
    case Outcome::Malformed:
      Fact("Session", "unknown", api, Format("%lu bytes, level %lu", session.bytes, session.level));
      return;
    case Outcome::Answered:
      break;
  }
  const char* lock = session.lock == idlezarep::SessionLock::Locked     ? "locked"
                     : session.lock == idlezarep::SessionLock::Unlocked ? "not locked"
                                                                        : "lock state unknown";
  Fact(
      "Session",
      Format("%s, %s", lock, session.connectState == WTSActive ? "connected" : "not active at the console or remotely"),
      api,
      Format("session %lu, %s, SessionFlags %ld%s", session.sessionId, ConnectStateName(session.connectState),
             session.flags, session.windows7 ? " (Windows 7: 0 is unlocked)" : ""));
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
