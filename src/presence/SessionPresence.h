#pragma once
// Whether the person can see this session's desktop, from the session's
// own change notifications: a locked session shows the lock screen, and a
// disconnected one (another user switched in on the console, or the remote
// connection dropped) shows nothing anywhere. Typing a PIN at the lock
// screen is input, but a reminder slid up then would be seen by nobody.
// No <windows.h>: built and tested natively.
#include <cstdint>

namespace idlezarep {

// The change notifications' codes (the wParam of WM_WTSSESSION_CHANGE).
enum class SessionEvent : std::uint32_t {
  ConsoleConnect = 1,
  ConsoleDisconnect = 2,
  RemoteConnect = 3,
  RemoteDisconnect = 4,
  Logon = 5,
  Logoff = 6,
  Lock = 7,
  Unlock = 8,
};

// Whether the session is locked, as the session service answers when asked.
enum class SessionLock { Unknown, Locked, Unlocked };

// The lock flag of that answer (WTSINFOEX_LEVEL1's SessionFlags):
// WTS_SESSIONSTATE_LOCK is 0 and WTS_SESSIONSTATE_UNLOCK 1, but Windows 7
// and Server 2008 R2 give them the other way round, as the function's
// documentation says. Any other value (WTS_SESSIONSTATE_UNKNOWN) is Unknown.
SessionLock SessionLockFromFlags(std::int32_t flags, bool windows7);

class SessionPresence {
 public:
  // One notification about this session; others change nothing.
  void Change(std::uint32_t event);
  // The state the session service gave when asked: the notifications tell
  // changes only. An Unknown lock leaves the lock as it was.
  void Learn(SessionLock lock, bool disconnected);

  bool Locked() const { return locked_; }
  bool Disconnected() const { return disconnected_; }
  // Someone can see the desktop. A session is taken as unlocked and
  // connected until it says otherwise (the program asks it at start).
  bool Present() const { return !locked_ && !disconnected_; }

 private:
  bool locked_ = false;
  bool disconnected_ = false;
};

}  // namespace idlezarep
