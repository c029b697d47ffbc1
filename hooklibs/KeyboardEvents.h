#pragma once
// The keyboard hook callback and what it reports to.
#include <windows.h>

#include "HookWatch.h"
#include "hooks/HookContract.h"

namespace hooklib {

struct KeyboardTarget {
  HWND window;
  UINT keyDownMessage;
  UINT keyUpMessage;
  idlezarep::KeyboardBlock* block;
};

// Set before the hook is installed and left alone while it runs.
extern KeyboardTarget keyboardTarget;

// What the callback leaves for the watch; used on the hook thread only.
extern HookCalls keyboardCalls;

// WH_KEYBOARD_LL: writes the virtual-key code into the block, posts the
// key-down or key-up notification and notes the call for the watch.
// Allocates nothing, calls nothing but GetTickCount, PostMessageW and
// CallNextHookEx, and never swallows the event.
LRESULT CALLBACK KeyboardEventProc(int code, WPARAM wParam, LPARAM lParam);

// For input the hook missed: one key-down notification of the last key the
// hook saw (0 before the first), counted in the block like an event. A
// key-down, since a key-up is no sign of use.
void NotifyMissedKeyboardInput();

}  // namespace hooklib
