#include "ScreenDpi.h"

#include <windows.h>

#include "Handles.h"
#include "SystemLibrary.h"

namespace ui {
namespace {

ScreenDpiHook& Hook() {
  static ScreenDpiHook hook;
  return hook;
}

constexpr int kMdtEffectiveDpi = 0;  // MONITOR_DPI_TYPE's MDT_EFFECTIVE_DPI
using GetDpiForMonitorProc = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// Windows 8.1 and later: the monitor's own scale, from shcore, which
// Windows 7 does not have. Loaded at the first question and kept.
int MonitorDpiFromShcore(HMONITOR monitor) {
  static const HMODULE shcore = LoadSystemLibrary(L"shcore.dll");
  static const auto getDpi = SystemProc<GetDpiForMonitorProc>(shcore, "GetDpiForMonitor");
  if (!getDpi) return 0;
  UINT x = 0, y = 0;
  if (FAILED(getDpi(monitor, kMdtEffectiveDpi, &x, &y))) return 0;
  return static_cast<int>(x);
}

// Windows 7: one scale for the whole desktop.
int SystemDpi() {
  ScreenDC screen(::GetDC(nullptr));
  return screen ? ::GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
}

}  // namespace

int PrimaryMonitorDpi() {
  // The primary monitor is the one whose top-left corner is the origin.
  return MonitorDpi(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

int MonitorDpi(HMONITOR monitor) {
  if (Hook()) return Hook()();
  int dpi = MonitorDpiFromShcore(monitor);
  if (dpi <= 0) dpi = SystemDpi();
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

void SetScreenDpiHook(ScreenDpiHook hook) { Hook() = std::move(hook); }

}  // namespace ui
