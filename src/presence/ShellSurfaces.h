#pragma once
// The shell's own windows that may cover a whole monitor while nothing
// keeps the person busy: the Start menu and search, the taskbar, the task
// switcher, the desktop. A check of "a window covers its monitor" must not
// take them for a full-screen program. No <windows.h>: tested natively.
#include <string_view>

namespace idlezarep {

// True for a window of class `className` of a process whose executable is
// `executable` (a file name; both compared without case) that is one of the
// shell's own surfaces:
// - any window of the shell's hosts: StartMenuExperienceHost.exe (Windows
//   10 1903 and later: the Start menu), ShellExperienceHost.exe (the Start
//   menu before, the action centre, the clock and network flyouts),
//   SearchHost.exe, SearchApp.exe and SearchUI.exe (search and Cortana),
//   TextInputHost.exe (touch keyboard, emoji panel, clipboard history);
// - windows of explorer.exe of the classes of the taskbar (Shell_TrayWnd,
//   Shell_SecondaryTrayWnd), the desktop (Progman, WorkerW), the task
//   switcher and Task View (TaskSwitcherWnd on Windows 7,
//   MultitaskingViewFrame on Windows 10, XamlExplorerHostIslandWindow on
//   Windows 11), the Windows 8 Start screen (ImmersiveLauncher), the
//   Windows 7 Start menu (DV2ControlHost) and the stand-in shown while the
//   foreground changes (ForegroundStaging). File Explorer's own windows
//   (CabinetWClass) are ordinary programs.
bool IsShellSurface(std::string_view executable, std::string_view className);

}  // namespace idlezarep
