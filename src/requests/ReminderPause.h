#pragma once
// A pause the person asked for (IdleZarep.exe --pause MINUTES): no reminder
// until it ends, by itself or by --resume. Use still counts; a reminder
// that falls due meanwhile is held as for a hard reason (as at the lock
// screen) and comes at the first tick with input after the end, unless a
// break drops it first. The end is kept on the clock that counts from
// start-up, so changing the wall clock neither stretches nor shortens it,
// and it lives in memory only: the program's end ends it.
// No <windows.h>: built and tested natively.
#include <cstdint>
#include <optional>
#include <string>

namespace idlezarep {

class ReminderPause {
 public:
  // A pause of `minutes` from `nowMs` (the clock that counts from start-up);
  // it replaces one already running. Minutes out of range change nothing
  // and give false.
  bool Start(std::uint64_t nowMs, std::uint32_t minutes);
  // Ends a pause at once; nothing to do when none runs.
  void Resume() { endMs_.reset(); }

  // A pause holds the reminders at `nowMs`.
  bool Holds(std::uint64_t nowMs) const { return endMs_ && nowMs < *endMs_; }
  // Milliseconds left; none when no pause holds the reminders.
  std::optional<std::uint64_t> RemainingMs(std::uint64_t nowMs) const;

  // Whether a due or held reminder can reach the person at this tick:
  // someone sees the session's desktop and no pause holds the reminders.
  bool Reachable(bool sessionPresent, std::uint64_t nowMs) const { return sessionPresent && !Holds(nowMs); }

 private:
  std::optional<std::uint64_t> endMs_;
};

// The confirmations the person who asked sees (UTF-8): the end of a pause
// as the wall clock will show it, that day or the next.
std::string PauseConfirmation(int hour, int minute, bool nextDay);
extern const char* const kResumeConfirmation;

}  // namespace idlezarep
