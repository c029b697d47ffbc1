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
  // The tick count goes on through sleep and hibernation; the unbiased
  // interrupt time (100 ns units) counts only the working state.
  now.sinceStartMs = ::GetTickCount64();
  ULONGLONG unbiased = 0;
  ::QueryUnbiasedInterruptTime(&unbiased);  // fails only for a null argument
  now.awakeMs = unbiased / 10000;
  return now;
}

void SetClockHook(std::function<ClockReading()> hook) { Hook() = std::move(hook); }

}  // namespace idlezarep
