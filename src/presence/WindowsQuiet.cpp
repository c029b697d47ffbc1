#include "WindowsQuiet.h"

#include <utility>

#include "FocusSession.h"
#include "QuietHours.h"

namespace idlezarep {

namespace {

bool followed = true;  // [Quiet] DoNotDisturb

struct Hooks {
  std::function<QuietAnswer()> doNotDisturb, focusSession;
};
Hooks& QuietHooks() {
  static Hooks hooks;
  return hooks;
}

QuietAnswer DoNotDisturbAnswer() { return ReadQuietHours().answer; }
QuietAnswer FocusSessionAnswer() { return ReadFocusSession().answer; }

}  // namespace

BusyReason WindowsQuietBusyReason() {
  const Hooks& hooks = QuietHooks();
  return WindowsQuietReason(followed, hooks.doNotDisturb ? hooks.doNotDisturb : DoNotDisturbAnswer,
                            hooks.focusSession ? hooks.focusSession : FocusSessionAnswer);
}

void SetDoNotDisturbSetting(std::int32_t value) { followed = value != 0; }

bool FollowsWindowsQuiet() { return followed; }

void SetWindowsQuietHook(std::function<QuietAnswer()> doNotDisturb, std::function<QuietAnswer()> focusSession) {
  QuietHooks() = {std::move(doNotDisturb), std::move(focusSession)};
}

}  // namespace idlezarep
