#pragma once
// Whole minutes the computer spent asleep or hibernating, told apart from
// working time by two clocks that count from start-up: one runs on through
// sleep, the other stops. Neither follows the wall clock, so a clock
// change by the user or by time synchronisation changes nothing.
// No <windows.h>: built and tested natively.
#include <cstdint>

namespace idlezarep {

// The clocks read at one moment, in milliseconds.
struct ClockReading {
  std::uint64_t sinceStartMs = 0;  // runs on through every kind of sleep and standby
  std::uint64_t awakeMs = 0;       // stops while the computer sleeps or hibernates
  // The session's last input, on the first clock cut to 32 bits (so it
  // wraps every 49.7 days); not known when the system did not say.
  std::uint32_t lastInputMs = 0;
  bool lastInputKnown = false;
};

class SuspendedTime {
 public:
  // The moment from which suspended time is measured.
  void Start(ClockReading now);

  // Whole minutes suspended since the last call (or Start). The part of a
  // minute left over is carried to the next call, so short sleeps add up.
  std::int32_t TakeMinutes(ClockReading now);

  // The part of a minute carried now, at `now`.
  std::int64_t CarryMs(ClockReading now) const;

  // Another signal counted the time up to `now` (the display off, a gap
  // without input): of the part of a minute left over, at most `keepMs` is
  // carried (none when it is not positive), so that a part the other
  // signal's minutes covered does not surface again at a later call.
  void Settle(ClockReading now, std::int64_t keepMs);

 private:
  static std::int64_t Suspended(ClockReading reading);

  // Suspended milliseconds already handed out as minutes, as the clocks'
  // difference; the clocks' own starting offset cancels out.
  std::int64_t counted_ = 0;
};

}  // namespace idlezarep
