#pragma once
// The minute-by-minute counting of continuous use and the reminder text.
// No <windows.h>: built and tested natively.
#include <cstdint>
#include <string>

namespace idlezarep {

// The two counters of the monitor; both start at 0 and live as long as the process.
struct UseCounters {
  std::int32_t IdleMinutes = 0;  // ticks in a row without input
  std::int32_t UseMinutes = 0;   // ticks with input in the current stretch of use
};

// One minute tick. `activity` says whether any input came since the last
// tick. Returns true when a reminder is due at this tick. A `workMinutes`
// of 0 (also before the settings are read) makes no reminder due; the
// counters still count.
bool CountMinute(UseCounters& counters, bool activity, std::int32_t workMinutes, std::int32_t restMinutes);

// The reminder title and text (UTF-8) for `useMinutes` minutes of use.
extern const char* const kReminderTitle;
std::string ReminderText(std::int32_t useMinutes);

}  // namespace idlezarep
