#include "WallClock.h"

#include <windows.h>

#include <utility>

namespace idlezarep {

namespace {

std::function<LocalMoment()>& NowHook() {
  static std::function<LocalMoment()> hook;
  return hook;
}

SYSTEMTIME LocalTime(ULONGLONG utc) {
  FILETIME file{static_cast<DWORD>(utc), static_cast<DWORD>(utc >> 32)};
  SYSTEMTIME universal{}, local{};
  ::FileTimeToSystemTime(&file, &universal);
  // The time zone's rule for that moment, so an end across a change to or
  // from daylight saving time is told as the clock will show it then.
  ::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local);
  return local;
}

}  // namespace

WallClockTime LocalTimeAfter(std::uint64_t seconds) {
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  const ULONGLONG start = (static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  const SYSTEMTIME today = LocalTime(start);
  const SYSTEMTIME end = LocalTime(start + seconds * 10000000ull);  // 100 ns units
  WallClockTime time;
  time.hour = end.wHour;
  time.minute = end.wMinute;
  time.nextDay = end.wYear != today.wYear || end.wMonth != today.wMonth || end.wDay != today.wDay;
  return time;
}

LocalMoment LocalNow() {
  if (NowHook()) return NowHook()();
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  // SYSTEMTIME counts the days of the week from Sunday.
  return {.weekday = (now.wDayOfWeek + 6) % 7, .minute = now.wHour * 60 + now.wMinute};
}

void SetLocalNowHook(std::function<LocalMoment()> hook) { NowHook() = std::move(hook); }

}  // namespace idlezarep
