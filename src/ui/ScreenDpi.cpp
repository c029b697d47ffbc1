#include "ScreenDpi.h"

#include <windows.h>

#include "Handles.h"

namespace ui {
namespace {

ScreenDpiHook& Hook() {
  static ScreenDpiHook hook;
  return hook;
}

constexpr int kMdtEffectiveDpi = 0;  // MONITOR_DPI_TYPE's MDT_EFFECTIVE_DPI
using GetDpiForMonitorProc = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// Windows 8.1 and later: the monitor's own scale, from shcore, which
// Windows 7 does not have (taken from the system folder only).
int MonitorDpiFromShcore() {
  ModuleHandle shcore(::LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
  if (!shcore) return 0;
  const auto getDpi = reinterpret_cast<GetDpiForMonitorProc>(
      reinterpret_cast<void*>(::GetProcAddress(shcore.get(), "GetDpiForMonitor")));
  if (!getDpi) return 0;
  // The primary monitor is the one whose top-left corner is the origin.
  const HMONITOR primary = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  UINT x = 0, y = 0;
  if (FAILED(getDpi(primary, kMdtEffectiveDpi, &x, &y))) return 0;
  return static_cast<int>(x);
}

// Windows 7: one scale for the whole desktop.
int SystemDpi() {
  ScreenDC screen(::GetDC(nullptr));
  return screen ? ::GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
}

}  // namespace

int PrimaryMonitorDpi() {
  if (Hook()) return Hook()();
  int dpi = MonitorDpiFromShcore();
  if (dpi <= 0) dpi = SystemDpi();
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

void SetScreenDpiHook(ScreenDpiHook hook) { Hook() = std::move(hook); }

}  // namespace ui
