// IdleMouse.dll: reports system-wide mouse input to one window of the
// calling process (see README.md).
#include <windows.h>

#include "LowLevelHook.h"
#include "MouseEvents.h"
#include "hooks/IdleConst.h"

namespace {
hooklib::LowLevelHook hook;
}

// The block flag is accepted for the contract's sake: input is only
// watched, never swallowed.
extern "C" BOOL __stdcall EnableMouseHook(HWND window, BOOL /*block*/) {
#ifdef HOOKLIB_TESTING
  if (hooklib::EnableFailsForTest(L"IdleZarepMouseEnableFails")) return FALSE;
#endif
  if (hook.Enabled()) return FALSE;
  const UINT message = ::RegisterWindowMessageA(idlezarep::MouseMessageName);
  if (message == 0 || !hook.CreateBlock(idlezarep::MouseMappingName, sizeof(idlezarep::MouseBlock))) return FALSE;
  hooklib::mouseTarget = {window, message, static_cast<idlezarep::MouseBlock*>(hook.Block())};
  if (!hook.Install(WH_MOUSE_LL, &hooklib::MouseEventProc)) {
    hook.Stop();
    return FALSE;
  }
  return TRUE;
}

extern "C" BOOL __stdcall DisableMouseHook() {
  if (!hook.Enabled()) return FALSE;
  hook.Stop();
  hooklib::mouseTarget = {};
  return TRUE;
}

#ifdef HOOKLIB_TESTING
// The test build's own export: the hook goes as Windows removes one.
extern "C" BOOL __stdcall DropHookForTest() { return hook.DropHookForTest(); }
#endif
