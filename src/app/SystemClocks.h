#pragma once
// The system's two start-up clocks and the session's last input time, read
// together. Tests put their own readings in place of the system's to stand
// for a sleep, a standby or input.
#include <functional>

#include "SuspendedTime.h"

namespace idlezarep {

ClockReading ReadClocks();

// Replaces the system's clocks; an empty hook brings them back.
void SetClockHook(std::function<ClockReading()> hook);

}  // namespace idlezarep
