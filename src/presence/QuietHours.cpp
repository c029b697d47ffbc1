#include "QuietHours.h"

#include <cstring>

#include "ui/SystemLibrary.h"

namespace idlezarep {

QuietHoursReading ReadQuietHours(WnfStateQuery query) {
  QuietHoursReading reading;
  if (!query) return reading;
  reading.available = true;
  // Room for more than the expected 4 bytes, so that a larger answer shows
  // its size instead of failing for want of room.
  unsigned char data[16] = {};
  ULONG size = sizeof data;
  ULONG changeStamp = 0;
  reading.status = query(&kQuietHoursStateName, nullptr, nullptr, &changeStamp, data, &size);
  reading.size = size;
  if (size == sizeof reading.profile) std::memcpy(&reading.profile, data, sizeof reading.profile);
  reading.answer = QuietHoursAnswer(reading.status, reading.size, reading.profile);
  return reading;
}

QuietHoursReading ReadQuietHours() {
  // ntdll is in every process from its start: nothing is loaded.
  static const auto query = ui::SystemProc<WnfStateQuery>(::GetModuleHandleW(L"ntdll.dll"), "NtQueryWnfStateData");
  return ReadQuietHours(query);
}

}  // namespace idlezarep
