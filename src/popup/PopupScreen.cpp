#include "PopupScreen.h"

#include <string_view>

#include "common/PublicFunc.h"
#include "ui/ScreenDpi.h"

namespace idlezarep {
namespace {

MonitorKey KeyOf(HMONITOR monitor) { return reinterpret_cast<MonitorKey>(monitor); }
HMONITOR MonitorOf(MonitorKey key) { return reinterpret_cast<HMONITOR>(key); }

HMONITOR PrimaryMonitor() { return ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY); }

// The desktop lies over every monitor, so it tells nothing of where the
// person looks; Explorer shows it in a window of class Progman, or WorkerW
// behind a wallpaper slide show.
bool IsDesktop(HWND window) {
  if (window == ::GetDesktopWindow() || window == ::GetShellWindow()) return true;
  wchar_t className[16] = L"";
  ::GetClassNameW(window, className, 16);
  return std::wstring_view(className) == L"Progman" || std::wstring_view(className) == L"WorkerW";
}

ForegroundKind KindOf(HWND window) {
  if (!window) return ForegroundKind::None;
  if (IsDesktop(window)) return ForegroundKind::Desktop;
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  if (process == ::GetCurrentProcessId()) return ForegroundKind::OwnProgram;
  return ForegroundKind::Window;
}

ScreenFacts ReadScreenFacts() {
  ScreenFacts facts;
  facts.primary = KeyOf(PrimaryMonitor());
  const HWND front = ::GetForegroundWindow();
  facts.foreground = KindOf(front);
  if (facts.foreground == ForegroundKind::Window)
    facts.foregroundMonitor = KeyOf(::MonitorFromWindow(front, MONITOR_DEFAULTTONEAREST));
  POINT pointer{};
  if (::GetCursorPos(&pointer)) facts.pointerMonitor = KeyOf(::MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST));
  return facts;
}

PixelRect ToPixelRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

PopupMonitor PopupMonitorSetting() { return PopupMonitorFromText(ReadSetting(kPopupMonitor)); }

PopupScreen ChoosePopupScreen(PopupMonitor setting) {
  PopupScreen screen;
  if (setting == PopupMonitor::Primary) {
    screen.monitor = PrimaryMonitor();
  } else {
    screen.monitor = MonitorOf(ChoosePopupMonitor(setting, ReadScreenFacts()));
    screen.systemWorkArea = false;
  }
  screen.dpi = ui::MonitorDpi(screen.monitor);
  return screen;
}

bool WorkAreaOf(const PopupScreen& screen, PixelRect& area) {
  RECT r{};
  if (screen.systemWorkArea) {
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) return false;
  } else {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!::GetMonitorInfoW(screen.monitor, &info)) return false;
    r = info.rcWork;
  }
  area = ToPixelRect(r);
  return true;
}

bool PlaceOnAMonitor(const PixelRect& place) {
  const RECT r{place.left, place.top, place.right, place.bottom};
  return ::MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr;
}

}  // namespace idlezarep
