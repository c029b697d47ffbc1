#include "SystemClocks.h"

#include <windows.h>

namespace idlezarep {

namespace {
std::function<ClockReading()>& Hook() {
  static std::function<ClockReading()> hook;
  return hook;
}
}  // namespace

ClockReading ReadClocks() {
  if (Hook()) return Hook()();
  ClockReading now;
  // The last input first: input that comes between the reads is then
  // stamped after the tick count read, never before its own reading.
  LASTINPUTINFO input{sizeof input, 0};
  if (::GetLastInputInfo(&input)) {
    now.lastInputMs = input.dwTime;
    now.lastInputKnown = true;
  }
  // The tick count goes on through sleep, hibernation and every kind of
  // standby; the unbiased interrupt time (100 ns units) stops in sleep and
  // hibernation only.
  now.sinceStartMs = ::GetTickCount64();
  ULONGLONG unbiased = 0;
  ::QueryUnbiasedInterruptTime(&unbiased);  // fails only for a null argument
  now.awakeMs = unbiased / 10000;
  return now;
}

void SetClockHook(std::function<ClockReading()> hook) { Hook() = std::move(hook); }

}  // namespace idlezarep
