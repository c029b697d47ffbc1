#pragma once
// The local wall-clock time: now, for the working hours, and some seconds
// from now, for telling a person when a pause ends (the pause itself runs
// on the start-up clock).
#include <cstdint>
#include <functional>

#include "WorkingHours.h"

namespace idlezarep {

struct WallClockTime {
  int hour = 0;
  int minute = 0;
  bool nextDay = false;  // a later date than today's
};

WallClockTime LocalTimeAfter(std::uint64_t seconds);

// The day of the week and the minute of the day now, as the clock shows it
// in the time zone in effect now: asked afresh each time, so that a change
// of clock, zone or daylight saving time applies at once.
LocalMoment LocalNow();
// Replaces the clock (tests); an empty hook brings the real one back.
void SetLocalNowHook(std::function<LocalMoment()> hook);

}  // namespace idlezarep
