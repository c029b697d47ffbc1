#pragma once
// The session's last input time against the tick count. The last input
// time is the low 32 bits of the tick count at the input, so it wraps every
// 49.7 days while the tick count does not.
// No <windows.h>: built and tested natively.
#include <cstdint>

#include "SuspendedTime.h"

namespace idlezarep {

// Milliseconds from the session's last input to the reading `now`. Exact
// while the input is less than 49.7 days old.
std::uint32_t LastInputAge(const ClockReading& now);

// True when the session had input after the reading `previous` was taken:
// its last input time has changed since then and lies after it. An
// unchanged time means no input however long ago that was; a changed one
// whose age reaches back before `previous` is input that was stamped before
// it. False when either reading lacks the last input time.
bool InputSince(const ClockReading& previous, const ClockReading& now);

}  // namespace idlezarep
