#include "HookWatch.h"

namespace hooklib {

WatchAction DecideWatch(Tick lastInput, Tick seenInput, const HookCalls& calls) {
  if (lastInput == seenInput) return WatchAction::Nothing;
  if (!calls.calledSinceLook) return WatchAction::ReinstallAndNotify;
  const auto afterLastCall = static_cast<std::int32_t>(lastInput - calls.lastCall);
  return afterLastCall > static_cast<std::int32_t>(kCallSlackMs) ? WatchAction::ReinstallAndNotify
                                                                 : WatchAction::Nothing;
}

}  // namespace hooklib
