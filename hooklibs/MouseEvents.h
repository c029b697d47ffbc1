#pragma once
// The mouse hook callback and what it reports to.
#include <windows.h>

#include "HookWatch.h"
#include "hooks/HookContract.h"

namespace hooklib {

struct MouseTarget {
  HWND window;
  UINT message;
  idlezarep::MouseBlock* block;
};

// Set before the hook is installed and left alone while it runs.
extern MouseTarget mouseTarget;

// What the callback leaves for the watch; used on the hook thread only.
extern HookCalls mouseCalls;

// WH_MOUSE_LL: writes the event into the block, posts the notification and
// notes the call for the watch. Allocates nothing, calls nothing but
// GetTickCount, PostMessageW and CallNextHookEx, and never swallows the event.
LRESULT CALLBACK MouseEventProc(int code, WPARAM wParam, LPARAM lParam);

// For input the hook missed: one WM_MOUSEMOVE notification at the last
// position the hook saw, counted in the block like an event.
void NotifyMissedMouseInput();

}  // namespace hooklib
