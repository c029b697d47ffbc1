#pragma once
// A monitor's scale in dots per inch (96 is 100 %), the one question the
// program asks about the screen's scale. Tests answer it themselves
// through the hook, for every monitor alike.
#include <windows.h>

#include <functional>

namespace ui {

using ScreenDpiHook = std::function<int()>;

// The primary monitor's effective DPI as this process sees it: per monitor
// where Windows knows it (8.1 and later), the system's otherwise. An answer
// the system cannot give counts as 96.
int PrimaryMonitorDpi();
// The same for any monitor.
int MonitorDpi(HMONITOR monitor);

// Replaces the system's answer; an empty hook brings it back.
void SetScreenDpiHook(ScreenDpiHook hook);

}  // namespace ui
