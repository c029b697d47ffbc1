#pragma once
// Whether a reminder may come up now, and if not, how firmly it must wait.
// Like Windows' own notifications, it waits while a full-screen program or
// game, a presentation or the shell's quiet time keeps the person busy, and
// also during a call and while Windows' own Do not disturb or Focus is on
// (WindowsQuiet.h). Tests put their own answer in place of the system's.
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
// user switched in) are hard reasons; its busy answer (a full-screen program
// or presentation settings), quiet time and an immersive app are soft ones.
BusyReason ShellBusyReason();

// The same from `query`, the function looked up in shell32 (null where it
// is missing). A seam: tests stand in each answer.
using NotificationStateQuery = HRESULT(WINAPI*)(QUERY_USER_NOTIFICATION_STATE*);
BusyReason ShellBusyReason(NotificationStateQuery query);

// Our own check, which also works where the shell cannot tell: the
// foreground window's content covers the whole of its monitor and it is
// neither the desktop nor maximised. A maximised window is ordinary work,
// also when it draws its own caption and so covers a monitor that has no
// taskbar; full-screen modes size a restored window over the monitor.
bool ForegroundCoversItsMonitor();

}  // namespace idlezarep
