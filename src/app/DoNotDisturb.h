#pragma once
// Whether a reminder may come up now. Like Windows' own notifications, it
// waits while a full-screen program or game, a presentation or quiet time
// keeps the person busy. Tests put their own answer in place of the system's.
#include <functional>

namespace idlezarep {

// True unless one of the two checks below says the person is busy.
bool MayDisturb();

// Replaces both checks; an empty hook brings them back.
void SetMayDisturbHook(std::function<bool()> hook);

// The shell's answer (SHQueryUserNotificationState): busy, full-screen
// Direct3D, presentation mode or quiet time.
bool ShellSaysBusy();

// Our own check, which also works where the shell cannot tell: the
// foreground window's content covers the whole of its monitor and it is
// not the desktop. A maximised window with a caption does not cover it.
bool ForegroundCoversItsMonitor();

}  // namespace idlezarep
