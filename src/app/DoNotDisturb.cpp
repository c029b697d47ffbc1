#include "DoNotDisturb.h"

#include <windows.h>
#include <shellapi.h>

#include "ui/Handles.h"

namespace idlezarep {

namespace {

std::function<bool()>& Hook() {
  static std::function<bool()> hook;
  return hook;
}

using QueryNotificationState = HRESULT(WINAPI*)(QUERY_USER_NOTIFICATION_STATE*);

// shell32 is loaded the first time a reminder asks, not at start-up: the
// program spends its day idle and the library is large. It stays loaded.
QueryNotificationState NotificationStateQuery() {
  static const ui::ModuleHandle shell(::LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
  static const QueryNotificationState query =
      shell ? reinterpret_cast<QueryNotificationState>(
                  reinterpret_cast<void*>(::GetProcAddress(shell.get(), "SHQueryUserNotificationState")))
            : nullptr;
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

bool MayDisturb() {
  if (Hook()) return Hook()();
  return !ShellSaysBusy() && !ForegroundCoversItsMonitor();
}

void SetMayDisturbHook(std::function<bool()> hook) { Hook() = std::move(hook); }

bool ShellSaysBusy() {
  const QueryNotificationState query = NotificationStateQuery();
  QUERY_USER_NOTIFICATION_STATE state = QUNS_ACCEPTS_NOTIFICATIONS;
  if (!query || FAILED(query(&state))) return false;
  switch (state) {
    case QUNS_BUSY:
    case QUNS_RUNNING_D3D_FULL_SCREEN:
    case QUNS_PRESENTATION_MODE:
    case QUNS_QUIET_TIME:
      return true;
    default:
      return false;
  }
}

bool ForegroundCoversItsMonitor() {
  HWND window = ::GetForegroundWindow();
  if (!window || !::IsWindowVisible(window) || ::IsIconic(window) || IsDesktop(window)) return false;
  HMONITOR monitor = ::MonitorFromWindow(window, MONITOR_DEFAULTTONULL);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!monitor || !::GetMonitorInfoW(monitor, &info)) return false;
  // The client area, not the window: a maximised window's frame reaches
  // past the monitor's edges when the taskbar hides itself, its caption
  // does not.
  RECT client{};
  if (!::GetClientRect(window, &client)) return false;
  ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return Covers(client, info.rcMonitor);
}

}  // namespace idlezarep
