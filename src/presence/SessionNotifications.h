#pragma once
// The session's change notifications (lock, unlock, connect, disconnect) for
// one window, as WM_WTSSESSION_CHANGE; they cost nothing between them.
// SessionPresence turns them into whether someone can see the desktop.
#include <windows.h>

#include <optional>

namespace idlezarep {

// WTSRegisterSessionNotification and its undoing, looked up in wtsapi32
// (loaded from the system folder). A seam: tests stand in a Windows whose
// session service is not ready yet.
struct SessionRegistration {
  BOOL(WINAPI* registerWindow)(HWND window, DWORD flags) = nullptr;
  BOOL(WINAPI* unregisterWindow)(HWND window) = nullptr;
};
SessionRegistration SystemSessionRegistration();
// Puts `registration` in place of the system's for SystemSessionRegistration();
// an empty value brings the system's back.
void SetSessionRegistrationHook(std::optional<SessionRegistration> registration);

class SessionNotifications {
 public:
  // Registers `window` for this session's notifications.
  explicit SessionNotifications(HWND window, SessionRegistration registration = SystemSessionRegistration());
  ~SessionNotifications();
  SessionNotifications(const SessionNotifications&) = delete;
  SessionNotifications& operator=(const SessionNotifications&) = delete;

  // A registration made early at logon fails while the session service is
  // still starting: each call tries again until one succeeds.
  bool Retry();
  bool Registered() const { return registered_; }

 private:
  HWND window_;
  SessionRegistration registration_;
  bool registered_ = false;
};

}  // namespace idlezarep
