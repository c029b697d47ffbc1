#include "SessionNotifications.h"

#include <wtsapi32.h>

#include "ui/SystemLibrary.h"

namespace idlezarep {

namespace {
std::optional<SessionRegistration>& Hook() {
  static std::optional<SessionRegistration> hook;
  return hook;
}
}  // namespace

void SetSessionRegistrationHook(std::optional<SessionRegistration> registration) { Hook() = registration; }

SessionRegistration SystemSessionRegistration() {
  if (const std::optional<SessionRegistration>& hook = Hook()) return *hook;
  static const HMODULE library = ui::LoadSystemLibrary(L"wtsapi32.dll");
  static const SessionRegistration found{
      ui::SystemProc<decltype(SessionRegistration::registerWindow)>(library, "WTSRegisterSessionNotification"),
      ui::SystemProc<decltype(SessionRegistration::unregisterWindow)>(library, "WTSUnRegisterSessionNotification")};
  return found;
}

SessionNotifications::SessionNotifications(HWND window, SessionRegistration registration)
    : window_(window), registration_(registration) {
  Retry();
}

SessionNotifications::~SessionNotifications() {
  if (registered_ && registration_.unregisterWindow) registration_.unregisterWindow(window_);
}

bool SessionNotifications::Retry() {
  if (!registered_ && registration_.registerWindow && registration_.unregisterWindow)
    registered_ = registration_.registerWindow(window_, NOTIFY_FOR_THIS_SESSION) != FALSE;
  return registered_;
}

}  // namespace idlezarep
