#include "SessionPresence.h"

namespace idlezarep {

void SessionPresence::Change(std::uint32_t event) {
  switch (static_cast<SessionEvent>(event)) {
    case SessionEvent::Lock:
      locked_ = true;
      break;
    case SessionEvent::Unlock:
      locked_ = false;
      break;
    // The session is shown on the console or in a remote connection again;
    // it may still be locked, which its own notification says.
    case SessionEvent::ConsoleConnect:
    case SessionEvent::RemoteConnect:
      disconnected_ = false;
      break;
    case SessionEvent::ConsoleDisconnect:
    case SessionEvent::RemoteDisconnect:
      disconnected_ = true;
      break;
    case SessionEvent::Logon:
    case SessionEvent::Logoff:
      break;
  }
}

void SessionPresence::Learn(SessionLock lock, bool disconnected) {
  if (lock != SessionLock::Unknown) locked_ = lock == SessionLock::Locked;
  disconnected_ = disconnected;
}

SessionLock SessionLockFromFlags(std::int32_t flags, bool windows7) {
  constexpr std::int32_t kLock = 0, kUnlock = 1;
  if (flags == kLock) return windows7 ? SessionLock::Unlocked : SessionLock::Locked;
  if (flags == kUnlock) return windows7 ? SessionLock::Locked : SessionLock::Unlocked;
  return SessionLock::Unknown;
}

}  // namespace idlezarep
