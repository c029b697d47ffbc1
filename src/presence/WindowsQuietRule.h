#pragma once
// Whether Windows itself says that the person asked for quiet: its Focus
// sessions and its Do not disturb (Focus assist before Windows 11), each
// answering for itself, and how their answers make a reason for a reminder
// to wait. No <windows.h>: tested natively.
#include <cstdint>
#include <functional>

#include "BusyReason.h"

namespace idlezarep {

// One source's answer.
enum class QuietAnswer {
  Unknown,  // the source is missing, failed or answered something unexpected
  NotQuiet,
  Quiet,
};

// The profiles that the shell's quiet-hours state names.
enum class QuietHoursProfile : std::uint32_t {
  Off = 0,
  PriorityOnly = 1,
  AlarmsOnly = 2,
};

// The shell's quiet-hours state as ntdll's NtQueryWnfStateData returned it:
// its status, the size of the data it wrote and, when that size is 4, the
// data as a little-endian number. The state is undocumented, so only a
// successful 4-byte answer naming a known profile is trusted; anything else
// is Unknown. Both kinds of quiet (priority only, alarms only) are quiet.
QuietAnswer QuietHoursAnswer(std::int32_t status, std::uint32_t size, std::uint32_t profile);

// Windows' quiet as a reason for a reminder to wait: Soft when the setting
// follows it and a source says quiet, otherwise None; Unknown never holds.
// A soft reason because the shell's state has been seen to stay "on" after
// Do not disturb was turned off: a reminder waits at most until the next
// one falls due. With `follow` false no source is asked. The shell's state
// is asked first (one call into the system), the Focus session (a Windows
// Runtime object) only when that does not say quiet.
BusyReason WindowsQuietReason(bool follow, const std::function<QuietAnswer()>& doNotDisturb,
                              const std::function<QuietAnswer()>& focusSession);

}  // namespace idlezarep
