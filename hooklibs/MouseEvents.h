#pragma once
// The mouse hook callback and what it reports to.
#include <windows.h>

#include "hooks/HookContract.h"

namespace hooklib {

struct MouseTarget {
  HWND window;
  UINT message;
  idlezarep::MouseBlock* block;
};

// Set before the hook is installed and left alone while it runs.
extern MouseTarget mouseTarget;

// WH_MOUSE_LL: writes the event into the block and posts the notification.
// Allocates nothing, calls nothing but PostMessageW and CallNextHookEx, and
// never swallows the event.
LRESULT CALLBACK MouseEventProc(int code, WPARAM wParam, LPARAM lParam);

}  // namespace hooklib
