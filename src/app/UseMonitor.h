#pragma once
// The minute-by-minute counting of continuous use and the reminder text.
// No <windows.h>: built and tested natively.
#include <cstdint>
#include <string>

#include "BusyReason.h"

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

// What one tick of the minute timer found.
struct TickOutcome {
  bool due = false;             // a reminder falls due at this tick
  bool stretchEnded = false;    // enough idle minutes ended the stretch of use
  std::int32_t useMinutes = 0;  // the use minutes after this tick
};

// One tick after `suspendedMinutes` whole minutes that the computer spent
// asleep or hibernating since the previous tick. Those minutes count first,
// in order, as ticks without input (a sleep is a break), then the tick
// itself counts as CountMinute does.
TickOutcome CountTick(UseCounters& counters, std::int32_t suspendedMinutes, bool activity, std::int32_t workMinutes,
                      std::int32_t restMinutes);

// What becomes of a reminder at a tick.
enum class ReminderStep {
  Nothing,  // none due and none held
  Show,     // show it now, with the text for the use minutes of this tick
  Hold,     // keep it until the person may be disturbed again
  Drop,     // the held one is forgotten: the stretch ended, the person had a break
};

// `due`: a reminder falls due at this tick; `held`: one was held back at an
// earlier tick; `stretchGoing`: no idle minutes ended the stretch at this
// tick; `input`: some input came during the minute before the tick;
// `reason`: why the person must not be disturbed now.
// A held one comes out only at a tick with input, when someone is there to
// see it. For a soft reason at most one reminder waits: when the next falls
// due while one is held, it is shown anyway. For a hard reason several held
// in a row come out as one.
ReminderStep DecideReminder(bool due, bool held, bool stretchGoing, bool input, BusyReason reason);
// The same with a repeat of the last reminder shown (`repeatDue`) beside
// the regular one (`due`): either makes one due, never two. Only a regular
// one ends a soft hold: a repeat never shortens it.
ReminderStep DecideReminder(bool due, bool repeatDue, bool held, bool stretchGoing, bool input, BusyReason reason);

// Minutes of use until the next reminder falls due, regular or repeated:
// the regular ones every `workMinutes` (its absolute value; 0: never), the
// repeats every `repeatMinutes` after the one last shown at `lastShown`
// use minutes of this stretch (negative: none shown in it). -1 when none
// will come.
std::int32_t MinutesToNextReminder(std::int32_t useMinutes, std::int32_t workMinutes, std::int32_t restMinutes,
                                   std::int32_t lastShown, std::int32_t repeatMinutes);

// The reminder title and text (UTF-8) for `useMinutes` minutes of use.
extern const char* const kReminderTitle;
std::string ReminderText(std::int32_t useMinutes);

}  // namespace idlezarep
