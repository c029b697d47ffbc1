#pragma once
// The keyboard hook callback and what it reports to.
#include <windows.h>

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

// WH_KEYBOARD_LL: counts the event in the block and posts the key-down or
// key-up notification, with AnyKey as the key in both: no key code leaves it. Allocates nothing, calls nothing but
// PostMessageW and CallNextHookEx, and never swallows the event.
LRESULT CALLBACK KeyboardEventProc(int code, WPARAM wParam, LPARAM lParam);

}  // namespace hooklib
