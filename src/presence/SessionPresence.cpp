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

}  // namespace idlezarep
