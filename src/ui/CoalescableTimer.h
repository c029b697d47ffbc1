#pragma once
// Thread timers that Windows may deliver a little late, so that it can fold
// them into its other wake-ups and let the processor sleep longer
// (SetCoalescableTimer, Windows 8 and later). Windows 7 has only SetTimer.
#include <windows.h>

namespace ui {

using SetCoalescableTimerProc = UINT_PTR(WINAPI*)(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc,
                                                  ULONG tolerance);

// The SetCoalescableTimer that timers with a tolerance use: user32's, looked
// up once, or null where this Windows has none. A seam: a test stands in a
// Windows without it (null) or one that records the calls, and puts back
// what it found.
SetCoalescableTimerProc& CoalescableTimerEntry();

// Arms a thread timer (no window) of `elapse` milliseconds whose ticks
// Windows may deliver up to `tolerance` milliseconds late (1 to 0x7FFFFFF5,
// and elapse + tolerance at most 0x7FFFFFFF); with a tolerance of 0, or
// where SetCoalescableTimer is missing, a plain SetTimer. The timer's id, or
// 0 when it could not be armed.
UINT_PTR SetThreadTimer(UINT elapse, TIMERPROC proc, ULONG tolerance);

}  // namespace ui
