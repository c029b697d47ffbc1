#pragma once
// The time the display was off, as the system reports its state. On a
// laptop in Modern Standby the system keeps working while the lid is closed
// and the program is paused about when the display goes off; the key press
// that wakes it is stamped as input just before the program's overdue tick.
// The display's own account says how long the person was away all the same.
// No <windows.h>: built and tested natively.
#include <cstdint>

namespace idlezarep {

// The display states the system reports (the power setting's value).
enum class DisplayState : std::uint32_t {
  Off = 0,
  On = 1,
  Dimmed = 2,  // still lit: the person may be reading
};

class DisplayOffTime {
 public:
  // The display's state from `atMs` on (the clock that runs through every
  // kind of sleep and standby). Off opens a span, on or dimmed closes it; a
  // repeated state changes nothing.
  void Change(DisplayState state, std::uint64_t atMs);

  // Milliseconds the display was off since the previous call, up to
  // `nowMs`. A span still open is counted up to now and goes on from there,
  // so no time is counted twice.
  std::uint64_t TakeOffMs(std::uint64_t nowMs);

  bool Off() const { return off_; }

 private:
  bool off_ = false;
  std::uint64_t openedMs_ = 0;  // where the open span starts counting: its start or the previous call
  std::uint64_t closedMs_ = 0;  // spans closed since the previous call
};

}  // namespace idlezarep
