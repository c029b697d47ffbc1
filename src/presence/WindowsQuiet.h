#pragma once
// Windows' own Do not disturb and Focus as one of the checks of whether a
// reminder may come up now (DoNotDisturb.h): a soft reason while either
// source says the person asked for quiet, unless the settings say to
// ignore it. Asked only when a reminder is due or held; each source loads
// what it needs the first time.
#include <cstdint>
#include <functional>

#include "BusyReason.h"
#include "WindowsQuietRule.h"

namespace idlezarep {

// Soft while Windows' Do not disturb or a Focus session is on and followed; None otherwise.
BusyReason WindowsQuietBusyReason();

// [Quiet] DoNotDisturb: 0 ignores Windows' quiet, any other value follows it
// (the default). Set where the settings are read.
void SetDoNotDisturbSetting(std::int32_t value);
bool FollowsWindowsQuiet();

// Tests replace the sources' answers (the setting and the rule stay); empty
// functions restore the real sources.
void SetWindowsQuietHook(std::function<QuietAnswer()> doNotDisturb, std::function<QuietAnswer()> focusSession);

}  // namespace idlezarep
