#include "DoNotDisturb.h"

#include <windows.h>
#include <shellapi.h>

#include "CallInProgress.h"
#include "ProcessOwner.h"
#include "QuietPrograms.h"
#include "ShellSurfaces.h"
#include "WindowsQuiet.h"
#include "ui/SystemLibrary.h"
#include "ui/Text.h"

namespace idlezarep {

namespace {

std::function<BusyReason()>& Hook() {
  static std::function<BusyReason()> hook;
  return hook;
}

// shell32 is loaded the first time a reminder asks, not at start-up: the
// program spends its day idle and the library is large. It stays loaded.
NotificationStateQuery ShellNotificationStateQuery() {
  static const HMODULE shell = ui::LoadSystemLibrary(L"shell32.dll");
  static const auto query = ui::SystemProc<NotificationStateQuery>(shell, "SHQueryUserNotificationState");
  return query;
}

// The desktop, the shell's desktop window and the other windows of the
// shell's desktop thread (its wallpaper windows) cover the screen too, but
// nothing runs in them.
bool IsDesktop(HWND window) {
  if (window == ::GetDesktopWindow()) return true;
  HWND shell = ::GetShellWindow();
  if (!shell) return false;
  return window == shell || ::GetWindowThreadProcessId(window, nullptr) == ::GetWindowThreadProcessId(shell, nullptr);
}

bool Covers(const RECT& inner, const RECT& outer) {
  return inner.left <= outer.left && inner.top <= outer.top && inner.right >= outer.right &&
         inner.bottom >= outer.bottom;
}

}  // namespace

BusyReason WhyBusy() {
  if (Hook()) return Hook()();
  const BusyReason shell = ShellBusyReason();
  if (shell != BusyReason::None) return shell;
  // The cheap checks first: a call is asked of the system's audio and camera.
  if (ForegroundCoversItsMonitor() || QuietProgramInFront() || WindowsQuietBusyReason() != BusyReason::None ||
      CallInProgress())
    return BusyReason::Soft;
  return BusyReason::None;
}

void BusyQuestion::Ask(std::function<void(BusyReason)> answered) {
  if (Hook()) {
    answered(Hook()());
    return;
  }
  const BusyReason shell = ShellBusyReason();
  if (shell != BusyReason::None || ForegroundCoversItsMonitor() || QuietProgramInFront() ||
      WindowsQuietBusyReason() != BusyReason::None) {
    answered(shell != BusyReason::None ? shell : BusyReason::Soft);
    return;
  }
  AskCallInProgress(camera_, [answered = std::move(answered)](bool inCall) {
    answered(inCall ? BusyReason::Soft : BusyReason::None);
  });
}

void SetBusyHook(std::function<BusyReason()> hook) { Hook() = std::move(hook); }

BusyReason ShellBusyReason() { return ShellBusyReason(ShellNotificationStateQuery()); }

BusyReason ShellBusyReason(NotificationStateQuery query) { return ShellBusyReason(query, ForegroundCoversItsMonitor); }

BusyReason ShellBusyReason(NotificationStateQuery query, ForegroundQuery foregroundCovers) {
  QUERY_USER_NOTIFICATION_STATE state = QUNS_ACCEPTS_NOTIFICATIONS;
  if (!query || FAILED(query(&state))) return BusyReason::None;
  switch (state) {
    // A screen saver, a locked session or another user's session in front:
    // nobody would see the reminder, however long that lasts.
    case QUNS_NOT_PRESENT:
    case QUNS_RUNNING_D3D_FULL_SCREEN:  // an exclusive full-screen Direct3D program
    case QUNS_PRESENTATION_MODE:        // the person turned on presentation settings
      return BusyReason::Hard;
    // Quiet time: the first hour after a user's first logon, or after
    // Windows was installed or upgraded. It is not Windows' "Do not
    // disturb" or Focus Assist.
    case QUNS_QUIET_TIME:
      return BusyReason::Soft;
    // A full-screen program runs, or presentation settings are applied; an
    // immersive app covers the desktop (Windows 8 and 8.1). Taken only
    // where a window in front does cover its monitor (see the header).
    case QUNS_BUSY:
    case QUNS_APP:
      return foregroundCovers && foregroundCovers() ? BusyReason::Soft : BusyReason::None;
    case QUNS_ACCEPTS_NOTIFICATIONS:
      return BusyReason::None;
  }
  return BusyReason::None;  // a state newer than this program
}

bool IsShellWindow(HWND window) {
  if (IsDesktop(window)) return true;
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  wchar_t className[256] = L"";
  ::GetClassNameW(window, className, ARRAYSIZE(className));
  return IsShellSurface(ExecutableName(process), ui::Narrow(className));
}

bool ForegroundCoversItsMonitor() {
  HWND window = ::GetForegroundWindow();
  if (!window || !::IsWindowVisible(window) || ::IsIconic(window) || ::IsZoomed(window) || IsDesktop(window))
    return false;
  HMONITOR monitor = ::MonitorFromWindow(window, MONITOR_DEFAULTTONULL);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!monitor || !::GetMonitorInfoW(monitor, &info)) return false;
  // The client area, not the window: a captioned window sized over the
  // monitor has its frame past the edges, but its caption still shows.
  RECT client{};
  if (!::GetClientRect(window, &client)) return false;
  ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  // The shell's own windows last: telling them asks for the process's name.
  return Covers(client, info.rcMonitor) && !IsShellWindow(window);
}

}  // namespace idlezarep
