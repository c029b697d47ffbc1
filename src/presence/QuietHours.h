#pragma once
// The Do not disturb (Focus assist) state that the shell publishes through
// the Windows Notification Facility, read with ntdll's NtQueryWnfStateData,
// looked up at run time. Both are undocumented; it is what other programs
// that follow Do not disturb read. Windows 7 and Wine lack the function.
#include <windows.h>

#include <cstdint>

#include "WindowsQuietRule.h"

namespace idlezarep {

// WNF_SHEL_QUIETHOURS_ACTIVE_PROFILE_CHANGED: the quiet-hours profile in
// effect now, whether the person or an automatic rule turned it on. The
// name's 64-bit value as the published lists of well-known state names give it.
inline constexpr std::uint64_t kQuietHoursStateName = 0x0D83063EA3BF1C75ull;

// NtQueryWnfStateData(StateName, TypeId, ExplicitScope, ChangeStamp, Buffer,
// BufferSize): fills the buffer and sets BufferSize to the data's size.
using WnfStateQuery = LONG(NTAPI*)(const std::uint64_t* stateName, const void* typeId, const void* explicitScope,
                                   ULONG* changeStamp, void* buffer, ULONG* bufferSize);

// One reading, raw and judged (QuietHoursAnswer).
struct QuietHoursReading {
  bool available = false;  // ntdll has the function
  LONG status = 0;
  ULONG size = 0;             // the data's size as the function set it
  std::uint32_t profile = 0;  // the data, when its size is 4
  QuietAnswer answer = QuietAnswer::Unknown;
};

// Reads the state through `query` (null where ntdll lacks it). A seam:
// tests stand in each answer.
QuietHoursReading ReadQuietHours(WnfStateQuery query);

// The same through ntdll's own function, looked up the first time.
QuietHoursReading ReadQuietHours();

}  // namespace idlezarep
