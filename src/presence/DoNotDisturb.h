#pragma once
// Whether a reminder may come up now, and if not, how firmly it must wait.
// Like Windows' own notifications, it waits while a full-screen program or
// game, a presentation or the shell's quiet time keeps the person busy, and
// also during a call, while Windows' own Do not disturb or Focus is on
// (WindowsQuiet.h) and while a program the person named owns the window in
// front (QuietPrograms.h). Tests put their own answer in place of the system's.
#include <windows.h>
#include <shellapi.h>

#include <functional>

#include "BusyReason.h"
#include "CameraQuestion.h"

namespace idlezarep {

// The firmest reason that the checks below find; None when there is none.
// Asked only when a reminder is due or held.
BusyReason WhyBusy();

// WhyBusy for the window thread, which must not wait for the camera: the
// other checks are made at once, the camera asked on a worker
// (CameraQuestion). `answered` runs once, at once or from the message loop.
class BusyQuestion {
 public:
  void Ask(std::function<void(BusyReason)> answered);

 private:
  CameraQuestion camera_;
};

// Replaces all the checks; an empty hook brings them back.
void SetBusyHook(std::function<BusyReason()> hook);

// The shell's answer (SHQueryUserNotificationState): full-screen Direct3D,
// presentation mode and nobody present (locked, a screen saver, another
// user switched in) are hard reasons; quiet time is a soft one. Its busy
// answer (a full-screen program or presentation settings) and its immersive
// app answer are soft reasons only where our own look at the foreground
// agrees (ForegroundCoversItsMonitor): overlays that other programs keep
// open hold the shell at "busy" on an empty desktop, and the Start menu
// makes it answer "app" on Windows 10 and 11, for hours either way.
BusyReason ShellBusyReason();

// The same from `query`, the function looked up in shell32 (null where it
// is missing), and `foregroundCovers`, asked only for the shell's busy and
// app answers. Seams: tests stand in each answer.
using NotificationStateQuery = HRESULT(WINAPI*)(QUERY_USER_NOTIFICATION_STATE*);
using ForegroundQuery = bool (*)();
BusyReason ShellBusyReason(NotificationStateQuery query);
BusyReason ShellBusyReason(NotificationStateQuery query, ForegroundQuery foregroundCovers);

// Our own check, which also works where the shell cannot tell: the
// foreground window's content covers the whole of its monitor and it is
// neither the desktop nor one of the shell's own windows (IsShellWindow)
// nor maximised. A maximised window is ordinary work, also when it draws
// its own caption and so covers a monitor that has no taskbar; full-screen
// modes size a restored window over the monitor.
bool ForegroundCoversItsMonitor();

// The desktop, or one of the shell's own windows that may cover a monitor
// (the Start menu, search, the taskbar, the task switcher: ShellSurfaces.h).
bool IsShellWindow(HWND window);

}  // namespace idlezarep
