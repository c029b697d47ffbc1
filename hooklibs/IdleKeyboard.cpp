// IdleKeyboard.dll: reports system-wide key presses and releases to one
// window of the calling process (see README.md).
#include <windows.h>

#include "KeyboardEvents.h"
#include "LowLevelHook.h"
#include "hooks/IdleConst.h"

namespace {
hooklib::LowLevelHook hook;
}

extern "C" BOOL __stdcall EnableKeyboardHook(HWND window) {
#ifdef HOOKLIB_TESTING
  if (hooklib::EnableFailsForTest(L"IdleZarepKeyboardEnableFails")) return FALSE;
#endif
  if (hook.Enabled()) return FALSE;
  const UINT keyDown = ::RegisterWindowMessageA(idlezarep::KeyDownMessageName);
  const UINT keyUp = ::RegisterWindowMessageA(idlezarep::KeyUpMessageName);
  if (keyDown == 0 || keyUp == 0 || !hook.CreateBlock(idlezarep::KeyboardMappingName, sizeof(idlezarep::KeyboardBlock)))
    return FALSE;
  hooklib::keyboardTarget = {window, keyDown, keyUp, static_cast<idlezarep::KeyboardBlock*>(hook.Block())};
  if (!hook.Install(WH_KEYBOARD_LL, &hooklib::KeyboardEventProc)) {
    hook.Stop();
    return FALSE;
  }
  return TRUE;
}

extern "C" BOOL __stdcall DisableKeyboardHook() {
  if (!hook.Enabled()) return FALSE;
  hook.Stop();
  hooklib::keyboardTarget = {};
  return TRUE;
}

#ifdef HOOKLIB_TESTING
// The test build's own export: the hook goes as Windows removes one.
extern "C" BOOL __stdcall DropHookForTest() { return hook.DropHookForTest(); }
#endif
