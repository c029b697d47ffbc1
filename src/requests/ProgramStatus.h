#pragma once
// What the running copy tells about itself when asked (IdleZarep.exe
// --status, IdleZarepCheck.exe): how long the person has been at the
// computer, and when the next reminder comes or why none comes. The state
// travels to the check tool as one request's answer; the person reads it
// in a popup, composed from one language's words.
// No <windows.h>: built and tested natively.
#include <cstdint>
#include <optional>
#include <string>

#include "WallClock.h"
#include "texts/Language.h"

namespace idlezarep {

// Why a reminder comes or not, in the order the program weighs them.
enum class ReminderState : std::uint8_t {
  Coming,        // after `minutesToNext` more minutes of use
  Paused,        // a pause the person asked for holds them
  OutsideHours,  // outside the working hours none comes
  Off,           // WorkTimeRemind=0: none ever comes
};

struct ProgramState {
  ReminderState reminders = ReminderState::Coming;
  std::int32_t useMinutes = 0;     // of the stretch of use going on
  std::int32_t minutesToNext = 0;  // Coming only
  bool operator==(const ProgramState&) const = default;
};

// The state as the answer to a StatusState request: a marker bit, the
// state, and the two counts, each capped at kLongestCount (about eleven
// days), so that the answer fits the 31 positive bits of any copy's result.
inline constexpr std::int32_t kLongestCount = 0x3FFF;
std::int32_t StatusStateAnswer(const ProgramState& state);
// None when the answer is no such answer (refused, or not well-formed).
std::optional<ProgramState> ReadStatusStateAnswer(std::int64_t answer);

// One language's texts of the status, UTF-8, as its string table holds
// them (IDS_STATUS_*). In each, "{duration}" stands for the minutes at the
// computer and "{next}" for those until the next reminder, both as the
// language's duration phrase, and "{time}" for the clock time a pause ends.
struct StatusWords {
  std::string coming;
  std::string paused;
  std::string pausedTomorrow;  // a pause that ends on a later day
  std::string outsideHours;
  std::string off;
  std::string notRunning;  // said by a start that found no running copy
};

// The program's own words, in Simplified Chinese.
extern const StatusWords kChineseStatusWords;

// The status as the person reads it. `pauseEnd`: when a pause ends, by the
// wall clock (Paused only).
std::string StatusText(Language language, const StatusWords& words, const ProgramState& state,
                       const WallClockTime& pauseEnd);

}  // namespace idlezarep
