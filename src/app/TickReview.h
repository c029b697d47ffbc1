#pragma once
// What the minute tick learns from the clocks and the session's last input
// time, beyond the hooks' notifications:
// - time the program did not see, counted as idle minutes: sleep and
//   hibernation (SuspendedTime), and a gap between two ticks with no input
//   in it, which is how standby that keeps the system working (Modern
//   Standby) and a frozen process look from here;
// - input the hooks missed: the session had input but no notification of
//   any kind reached either client. The minute counts as use, and the hooks
//   are put back (HookRestarts).
// No <windows.h>: built and tested natively.
#include <cstdint>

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

  // One tick. A gap without input counts the whole minutes beyond the
  // tick's own; where sleep and the gap cover the same time, the larger
  // count is taken, never both. A gap with input in it is one minute, as
  // every tick is.
  TickFindings Take(const ClockReading& now, const HooksHeard& heard);

 private:
  static std::int32_t GapMinutes(const ClockReading& previous, const ClockReading& now);

  ClockReading previous_;
  SuspendedTime suspended_;
  HookRestarts restarts_;
};

}  // namespace idlezarep
