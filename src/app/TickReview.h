#pragma once
// What the minute tick learns from the clocks and the session's last input
// time, beyond the hooks' notifications:
// - time the program did not see, counted as idle minutes: sleep and
//   hibernation (SuspendedTime), a gap between two ticks with no input in
//   it, which is how standby that keeps the system working (Modern Standby)
//   and a frozen process look from here, and the time the display was off
//   (DisplayOffTime), whatever input the gap holds: the key that wakes a
//   laptop in Modern Standby is stamped just before the overdue tick;
// - input the hooks missed: the session had input but no notification of
//   any kind reached either client. The minute counts as use, and the hooks
//   are put back (HookRestarts).
// No <windows.h>: built and tested natively.
#include <cstdint>

#include "DisplayOffTime.h"
#include "HookRestarts.h"
#include "SuspendedTime.h"

namespace idlezarep {

// What reached the hook clients since the previous tick.
struct HooksHeard {
  bool watched = false;   // both clients are active, so silence from both means something
  bool mouse = false;     // a mouse notification reached the mouse client
  bool keyboard = false;  // a key-down or key-up notification reached the keyboard client
};

struct TickFindings {
  std::int32_t idleMinutes = 0;  // whole minutes before this tick that count as ticks without input
  bool missedInput = false;      // input no hook reported: the minute counts as use
  bool restartHooks = false;     // stop and start the hook clients
};

class TickReview {
 public:
  // The session stamps an input a moment before its notification reaches
  // the program; a miss whose input is this recent may be one in flight,
  // so it counts as use but puts no hook back.
  static constexpr std::uint32_t kNotificationSlackMs = 250;

  // The reading from which the first tick is measured.
  void Start(const ClockReading& now);
  // The hooks have started: input before this reading is none of theirs,
  // so the first tick looks only for input after it.
  void HooksStarted(const ClockReading& now);
  // The system reported the display's state, at `sinceStartMs` on the clock
  // that runs through standby.
  void DisplayChanged(DisplayState state, std::uint64_t sinceStartMs);

  // One tick. A gap without input counts the whole minutes beyond the
  // tick's own. The whole minutes the display was off count whatever input
  // the gap holds, less the tick's own when it has none, which counts as
  // idle already. Where sleep, the gap and the display cover the same time,
  // the largest count is taken, never a sum; a sleep's part-minute is not
  // carried past a tick where another signal counted more. A gap
  // with input in it and the display on is one minute, as every tick is:
  // the program was only slow.
  TickFindings Take(const ClockReading& now, const HooksHeard& heard);

 private:
  static std::int32_t GapMinutes(const ClockReading& previous, const ClockReading& now);
  static std::int32_t DisplayOffMinutes(std::uint64_t offMs, bool tickHasInput);

  ClockReading previous_;
  SuspendedTime suspended_;
  DisplayOffTime display_;
  HookRestarts restarts_;
};

}  // namespace idlezarep
