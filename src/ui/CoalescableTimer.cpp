#include "CoalescableTimer.h"

#include "SystemLibrary.h"

namespace ui {

SetCoalescableTimerProc& CoalescableTimerEntry() {
  // user32 is loaded with the program: nothing to load.
  static SetCoalescableTimerProc entry =
      SystemProc<SetCoalescableTimerProc>(::GetModuleHandleW(L"user32.dll"), "SetCoalescableTimer");
  return entry;
}

UINT_PTR SetThreadTimer(UINT elapse, TIMERPROC proc, ULONG tolerance) {
  const SetCoalescableTimerProc coalescable = CoalescableTimerEntry();
  if (tolerance != 0 && coalescable) return coalescable(nullptr, 0, elapse, proc, tolerance);
  return ::SetTimer(nullptr, 0, elapse, proc);
}

}  // namespace ui
